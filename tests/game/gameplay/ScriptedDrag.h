#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/gameplay/GameSettingData.h"
#include "game/scenes/DisplayManager.h"

/// Drags of an input script, in world units of the board scene.
namespace scripted_drag {

/// World units to layout units of the 375 x 667 game area: the board's world (camera
/// half-height 5) is shrunk into the safe area under the banner.
inline engine::Vec2 toLayout(engine::Vec2 w) {
    const Mirubo::DisplayManager::Fitting f = *Mirubo::DisplayManager::Fit(375, 667, Mirubo::BannerPosition::Top);
    const float perUnit = 66.6667f * f.screenScale;
    return {187.5f + w.x * perUnit, 333.5f - f.safeAreaOffset.y - w.y * perUnit};
}

/// The finger position that drops a piece picked up at `start` with its centre on `target`.
inline engine::Vec2 fingerFor(engine::Vec2 start, engine::Vec2 target, const Assets::Scripts::GameSean::GameSettingData& s) {
    return {start.x + (target.x - start.x) / s.touchAcceleration,
            start.y + (target.y - s.offsetFromTouch - start.y) / s.touchAcceleration};
}

inline std::string drag(long frame, engine::Vec2 from, engine::Vec2 to, int frames = 10) {
    engine::Vec2 a = toLayout(from), b = toLayout(to);
    return std::to_string(frame) + " drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
           std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(frames) + "\n";
}

}  // namespace scripted_drag
