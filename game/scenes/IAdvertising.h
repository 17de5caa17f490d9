#pragma once

namespace engine {
class Context;
}

/// What the screens ask of the advertising service: set it up, fetch each kind of
/// advertisement ahead of showing it, and hide the banner while something must not be
/// covered (a screenshot to share). The app's service lookup holds the one in use;
/// until the advertising service provides itself there, a recorder stands in
/// (RecordingAdvertising).
class IAdvertising {
public:
    enum class Client { Banner = 0, Interstitial = 1, Reward = 2, NativeTop = 3, NativeBottom = 4 };
    static constexpr int CLIENT_COUNT = 5;

    virtual ~IAdvertising() = default;
    virtual void Initialize() = 0;
    virtual void LoadAd(Client client) = 0;
    virtual void HideBannerView() = 0;
    virtual void ShowBannerView() = 0;

    /// The advertising service of `ctx`, creating the recorder when none is provided.
    static IAdvertising& get(engine::Context& ctx);
};
