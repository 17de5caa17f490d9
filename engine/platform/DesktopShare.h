#pragma once
#include <optional>

#include "engine/platform/Share.h"

namespace engine {

/// The desktop's share: the text goes on the clipboard (when a window is up) and the
/// picture is copied, under a name of its own, into the user's pictures folder (or
/// `fallbackDir` when there is none). The result and the log say where.
class DesktopShare : public Share {
public:
    explicit DesktopShare(std::filesystem::path fallbackDir, std::string namePrefix = "catnap-blocks");
    void share(const std::string& text, const std::filesystem::path& image, Done done) override;

    /// $XDG_PICTURES_DIR, the folder named in user-dirs.dirs, ~/Pictures, or the fallback.
    std::filesystem::path picturesDirectory() const;
    void setPicturesDirectory(std::filesystem::path dir) { pictures_ = std::move(dir); }

private:
    std::filesystem::path copyImage(const std::filesystem::path& image, std::string& problem) const;

    std::filesystem::path fallback_;
    std::string prefix_;
    std::optional<std::filesystem::path> pictures_;
};

}  // namespace engine
