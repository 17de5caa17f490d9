/*
 * Applies the target frame rate and keeps one live instance, whose front canvas goes to the
 * promotion manager as it wakes.
 */
#include "game/scenes/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Context.h"
#include "game/scenes/GameDefine.h"
#include "game/promotion/ZkAdsManager.h"

void GameManager::gameSetting() {
    if (auto* app = engine::Context::current().service<engine::App>()) app->setTargetFrameRate(GameDefine::TARGET_FPS);
}

void GameManager::awake() {
    // The duplicate returns before it can replace `intc_` or the promotion's parents.
    if (intc_ && intc_.get() != this) {
        context().destroy(this);
        return;
    }
    intc_ = this;
    if (auto* promotion = ZkAds::manager::Instance()) promotion->setParents(frontCanvas.get(), frontCanvas.get());
}

void GameManager::onDestroy() {
    // A duplicate being destroyed must leave the first instance's reference alone.
    if (intc_.get() == this) intc_.reset();
}

void GameManager::dumpFields(nlohmann::json& out) const {
    out["frontCanvas"] = frontCanvas ? frontCanvas->name() : "";
}
