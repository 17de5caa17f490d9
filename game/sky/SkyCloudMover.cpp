/*
 * Keeps each cloud crossing the view by listening for the end of its move and sending it off again
 * from the left edge. The stored corners supply the start, the end and the height range, so they
 * must be set before a move begins.
 */
#include "game/sky/SkyCloudMover.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/sky/Cloud.h"

void SkyCloudMover::Initarize(std::vector<Cloud*> clouds, engine::Vec3 worldTopLeft, engine::Vec3 worldBottomRight) {
    Clouds = std::move(clouds);
    WorldTopLeft = worldTopLeft;
    WorldBottomRight = worldBottomRight;
    StartMove();
}

void SkyCloudMover::StartMove() {
    // Old listeners go first; otherwise a second StartMove would have each finished crossing
    // handled twice.
    for (auto& [cloud, token] : subscriptions_) cloud->OnMoveEnd.remove(token);
    subscriptions_.clear();
    for (Cloud* c : Clouds) {
        subscriptions_.emplace_back(c, c->OnMoveEnd.add([this](Cloud* done) { onMoveEnd(done); }));
        c->Move(WorldBottomRight.x);
    }
}

void SkyCloudMover::SetCorners(engine::Vec3 worldTopLeft, engine::Vec3 worldBottomRight) {
    WorldTopLeft = worldTopLeft;
    WorldBottomRight = worldBottomRight;
    // Idle clouds are skipped, since their next Move reads the new corner anyway.
    for (Cloud* c : Clouds)
        if (c->IsPlaying) c->EndPosX = WorldBottomRight.x + c->MySizeXHerf;
}

void SkyCloudMover::onMoveEnd(Cloud* cloud) {
    const float height = context().effectsRandom().range(WorldBottomRight.y, WorldTopLeft.y);
    cloud->Move({WorldTopLeft.x, height, 0}, WorldBottomRight.x);
}

void SkyCloudMover::dumpFields(nlohmann::json& out) const {
    out["WorldTopLeft"] = {WorldTopLeft.x, WorldTopLeft.y};
    out["WorldBottomRight"] = {WorldBottomRight.x, WorldBottomRight.y};
    out["listeners"] = subscriptions_.size();
}
