#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// How a share ended, and where things went.
struct ShareResult {
    bool completed = false;
    bool textOnClipboard = false;
    /// Where the picture was put ("" when there was none or it could not be copied).
    std::filesystem::path imageCopy;
    /// One line for the log or a notice to the player.
    std::string message;
};

/// Hands a text and a picture to the platform's way of sharing. A phone build puts a
/// share sheet behind this; the desktop puts the text on the clipboard and the picture in
/// the user's pictures folder.
class Share {
public:
    using Done = std::function<void(const ShareResult&)>;
    virtual ~Share() = default;
    /// `image` may be empty. `done` runs once when the hand-off is over, whatever the
    /// result; on the desktop that is before share() returns, on a phone it may be later.
    virtual void share(const std::string& text, const std::filesystem::path& image, Done done) = 0;
    /// What the tree dump shows of it (a headless run's record of what was shared).
    virtual void dump(nlohmann::json& /*out*/) const {}
};

}  // namespace engine
