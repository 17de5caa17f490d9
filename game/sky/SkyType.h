#pragma once

/// The four skies of the day, in the order of their settings.
enum class SkyType : int { Morning = 0, Afternoom = 1, Evening = 2, Night = 3 };

inline constexpr int SKY_TYPE_COUNT = 4;

inline const char* skyTypeName(SkyType t) {
    switch (t) {
        case SkyType::Morning: return "Morning";
        case SkyType::Afternoom: return "Afternoom";
        case SkyType::Evening: return "Evening";
        case SkyType::Night: return "Night";
    }
    return "?";
}

/// One stop of the day cycle: the sky to change to and how long it stays.
struct SkyTimer {
    SkyType Type;
    float Interval;
};
