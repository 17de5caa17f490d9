#include "game/scenes/RecordingZkAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

void RecordingZkAdsManager::setParents(engine::GameObject* frontCanvas) {
    ++parentsSet_;
    parent_ = frontCanvas ? frontCanvas->name() : "";
}

void RecordingZkAdsManager::awake() { context().provide<IZkAdsManager>(this); }

void RecordingZkAdsManager::onDestroy() {
    if (context().service<IZkAdsManager>() == this) context().provide<IZkAdsManager>(static_cast<IZkAdsManager*>(nullptr));
}

void RecordingZkAdsManager::dumpFields(nlohmann::json& out) const {
    out["interstitials"] = interstitials_;
    out["parentsSet"] = parentsSet_;
    out["parent"] = parent_;
}

IZkAdsManager& IZkAdsManager::get(engine::Context& ctx) {
    if (IZkAdsManager* s = ctx.service<IZkAdsManager>()) return *s;
    auto* o = engine::GameObject::create(ctx, "ZkAds");
    o->dontDestroyOnLoad();
    return *o->addComponent<RecordingZkAdsManager>();
}
