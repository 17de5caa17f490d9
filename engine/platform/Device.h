#pragma once
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
};

/// Facts about the machine, as the game asks for them. Tests and the command line set
/// overrides, which win over what the machine says.
class Device {
public:
    struct Overrides {
        std::optional<SystemLanguage> language;
        std::optional<ScreenSize> screenSize;
        std::optional<bool> networkReachable;
        std::optional<std::string> platformName;
        std::optional<std::string> operatingSystem;
        std::optional<int> sdkInt;
    };
    Overrides overrides;

    /// From LC_ALL or LC_MESSAGES when set (they outrank LANG, which SDL reads first on
    /// Linux), else SDL's preferred locales, else LANG.
    SystemLanguage systemLanguage() const;
    /// The locale the language came from ("" when the machine says nothing).
    static std::string preferredLocale();

    /// The game's window in pixels, as the app last reported it; before that the desktop's size.
    ScreenSize screenSize() const;
    void setScreenSize(int width, int height) { screen_ = ScreenSize{width, height}; }

    /// A network interface other than loopback is up with an address. Cheap; says nothing of the internet.
    bool networkReachable() const;
    /// "Linux", "Windows", "Android", ...
    std::string platformName() const;
    /// The kernel and, where known, the distribution: "Linux 6.1.0-18-amd64 x86_64 (Debian GNU/Linux 12 (bookworm))".
    std::string operatingSystem() const;

    /// The platform API level the phone code paths compare against: the desktop has every
    /// feature of level 26 (vibrations with amplitudes); tests set lower levels.
    int sdkInt() const { return overrides.sdkInt.value_or(kDesktopSdkInt); }
    static constexpr int kDesktopSdkInt = 26;

    const std::string& applicationVersion() const { return version_; }
    void setApplicationVersion(std::string version) { version_ = std::move(version); }

private:
    std::optional<ScreenSize> screen_;
    std::string version_;
};

}  // namespace engine
