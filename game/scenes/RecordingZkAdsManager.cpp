/*
 * Records where the promotion views were sent, dumps the counts and resolves the promotion lookup.
 */
#include "game/scenes/RecordingZkAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

void RecordingZkAdsManager::setParents(engine::GameObject* frontCanvas) {
    ++parentsSet_;
    // Only the name is kept, so a later dump needs no live canvas; null leaves it empty.
    parent_ = frontCanvas ? frontCanvas->name() : "";
}

void RecordingZkAdsManager::dumpFields(nlohmann::json& out) const {
    out["interstitials"] = interstitials_;
    out["parentsSet"] = parentsSet_;
    out["parent"] = parent_;
}

IZkAdsManager& IZkAdsManager::get(engine::Context& ctx) {
    return serviceOrStandIn<IZkAdsManager, RecordingZkAdsManager>(ctx, "ZkAds");
}
