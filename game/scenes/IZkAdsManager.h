#pragma once

namespace engine {
class Context;
class GameObject;
}

/// What the game asks of the promotion of the maker's other games: show its full-screen
/// view, and where its views go. The app's service lookup holds the one in use; until
/// the promotion service provides itself there, a recorder stands in (RecordingZkAdsManager).
class IZkAdsManager {
public:
    virtual ~IZkAdsManager() = default;
    virtual void showInterstitial() = 0;
    virtual void setParents(engine::GameObject* frontCanvas) = 0;

    /// The promotion service of `ctx`, creating the recorder when none is provided.
    static IZkAdsManager& get(engine::Context& ctx);
};
