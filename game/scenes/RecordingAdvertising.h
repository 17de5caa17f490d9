#pragma once
#include <array>
#include <string>

#include "game/scenes/IAdvertising.h"
#include "game/scenes/StandInService.h"

/// The stand-in advertising service: shows nothing and counts what it was asked, so a
/// dump of the tree shows the requests. It lives on a root object kept across scenes
/// and provides itself while it exists.
class RecordingAdvertising : public StandInService<IAdvertising> {
public:
    void Initialize() override { ++initialized_; }
    void LoadAd(Client client) override { ++loads_[static_cast<std::size_t>(client)]; }
    void HideBannerView() override {
        bannerShown_ = false;
        ++bannerHides_;
    }
    void ShowBannerView() override { bannerShown_ = true; }

    int loads(Client client) const { return loads_[static_cast<std::size_t>(client)]; }
    int bannerHides() const { return bannerHides_; }
    bool bannerShown() const { return bannerShown_; }

    std::string typeName() const override { return "RecordingAdvertising"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    int initialized_ = 0;
    std::array<int, CLIENT_COUNT> loads_{};
    bool bannerShown_ = true;
    int bannerHides_ = 0;
};
