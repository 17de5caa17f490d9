#pragma once
#include <memory>

#include "engine/ads/AdSlot.h"
#include "engine/core/Component.h"

namespace engine {
class RectLayout;
}

namespace engine::ads {

class SimulatedAdNetwork;

/// A full-screen advertisement showing now: an interstitial until its close button, or a
/// video with a progress bar that rewards at its end (its close button skips it). Its
/// backdrop takes every touch, so nothing under it can be pressed.
class AdOverlay : public Component {
public:
    static constexpr const char* OBJECT_NAME = "AdOverlay";

    /// Builds the overlay on a canvas of its own above everything.
    static AdOverlay* build(Context& ctx, const std::shared_ptr<AdSlot>& slot, const std::string& creative,
                            float videoSeconds, std::weak_ptr<SimulatedAdNetwork> network);

    bool isVideo() const { return videoSeconds_ > 0; }
    float elapsed() const { return elapsed_; }
    /// Presses the close button.
    void Close();

    std::string typeName() const override { return "AdOverlay"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;

private:
    void finish(bool watchedToEnd);

    std::shared_ptr<AdSlot> slot_;
    std::weak_ptr<SimulatedAdNetwork> network_;
    RectLayout* progress_ = nullptr;
    float videoSeconds_ = 0;
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine::ads
