#pragma once
#include <functional>
#include <string>

namespace engine {
class Context;
}

/// The maker's notice feed: what the game shares and where it links to. The app's
/// service lookup holds the one in use; until the feed service provides itself there,
/// the copy shipped with the game answers (EmbeddedNoticeFeed).
class INoticeFeed {
public:
    struct Info {
        std::string ShareTxt;
        std::string ShareUrl;
    };
    virtual ~INoticeFeed() = default;
    /// Asks for the feed; `onInfo` runs on a later frame, on the main thread, when it arrives.
    virtual void GetInfo(std::function<void(const Info&)> onInfo) = 0;

    static INoticeFeed& get(engine::Context& ctx);
};
