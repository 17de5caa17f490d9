#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The app's private files directory, where saved games and settings live:
/// $XDG_DATA_HOME/<app> or ~/.local/share/<app>, unless overridden (--data-dir).
class FilesDirectory {
public:
    explicit FilesDirectory(std::string appName = "catnap-blocks") : app_(std::move(appName)) {}

    void setOverride(std::filesystem::path dir);
    /// The directory, made on first use. Throws std::runtime_error when there is no home
    /// to put it in or it cannot be made.
    const std::filesystem::path& path();
    /// Where it would be without an override; throws like path().
    std::filesystem::path defaultPath() const;

private:
    std::string app_;
    std::optional<std::filesystem::path> override_;
    std::optional<std::filesystem::path> made_;
};

}  // namespace engine
