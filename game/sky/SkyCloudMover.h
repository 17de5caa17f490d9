#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Cloud;

/// Sends the clouds across the view, one crossing after another, each from the left
/// edge at a random height.
class SkyCloudMover : public engine::Component {
public:
    std::vector<Cloud*> Clouds;
    engine::Vec3 WorldTopLeft{};
    engine::Vec3 WorldBottomRight{};

    /// Stores the clouds and the view's corners and starts the clouds.
    void Initarize(std::vector<Cloud*> clouds, engine::Vec3 worldTopLeft, engine::Vec3 worldBottomRight);
    /// Every cloud drifts from where it stands to the right edge, then starts over.
    void StartMove();
    /// The view changed size: crossings under way end at the new right edge, later ones
    /// start at the new left edge. Listeners stay as they are.
    void SetCorners(engine::Vec3 worldTopLeft, engine::Vec3 worldBottomRight);

    std::string typeName() const override { return "SkyCloudMover"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    void onMoveEnd(Cloud* cloud);
    std::vector<std::pair<Cloud*, engine::Event<Cloud*>::Token>> subscriptions_;
};
