/*
 * Writes the request counters into a tree dump and resolves the advertising lookup, which falls
 * back on this recorder.
 */
#include "game/scenes/RecordingAdvertising.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

void RecordingAdvertising::dumpFields(nlohmann::json& out) const {
    out["initialized"] = initialized_;
    // Slots follow the values of Client, from Banner at 0 to NativeBottom at 4.
    out["loads"] = {{"banner", loads_[0]}, {"interstitial", loads_[1]}, {"reward", loads_[2]},
                    {"nativeTop", loads_[3]}, {"nativeBottom", loads_[4]}};
    out["bannerShown"] = bannerShown_;
    out["bannerHides"] = bannerHides_;
}

IAdvertising& IAdvertising::get(engine::Context& ctx) {
    return serviceOrStandIn<IAdvertising, RecordingAdvertising>(ctx, "MiruboMediation");
}
