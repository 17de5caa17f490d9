#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/promotion/ZkAdsContents.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace ZkAds {

/// A full-screen promotion picture with an open and a close button, made from the template
/// "ZkAds/interstitial". Several pictures play as frames, one every `animSpeed` seconds,
/// looping or stopping on the last; `animSpeed` not above 0 shows the first one still.
/// Open opens the store address and closes; close just closes. The first click wins.
class interstitialView : public engine::Component {
public:
    using Closed = std::function<void(bool opened)>;

    /// Builds the view under `parent`; `closed` runs once, when it goes.
    static interstitialView* Show(engine::GameObject* parent, const zkAdsInterContent& content, std::string url,
                                  Closed closed);
    /// Registers the template with the game's templates.
    static void RegisterTemplate();

    void Open();
    void Close();
    std::size_t frame() const { return frame_; }

    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;

private:
    void finish(bool opened);

    zkAdsInterContent content_;
    std::string url_;
    Closed closed_;
    engine::Image* picture_ = nullptr;
    std::size_t frame_ = 0;
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace ZkAds
