/*
 * Registers a native-ad client that only counts requests; NativeAds2::get creates it when no other
 * client is registered.
 */
#include "game/mediation/UnfilledNativeAds.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"

namespace Mirubo::Mediation {

void UnfilledNativeAds::awake() { context().provide<NativeAds2>(this); }

void UnfilledNativeAds::onDestroy() {
    // Clears the service only while it still points here, so a client registered later is kept.
    if (context().service<NativeAds2>() == this) context().provide<NativeAds2>(static_cast<NativeAds2*>(nullptr));
}

void UnfilledNativeAds::dumpFields(nlohmann::json& out) const {
    out["requests"] = requests_;
    out["loaded"] = false;
}

NativeAds2& NativeAds2::get(engine::Context& ctx) {
    if (NativeAds2* a = ctx.service<NativeAds2>()) return *a;
    auto* o = engine::GameObject::create(ctx, "NativeAds");
    // The request count survives scene changes with the object.
    o->dontDestroyOnLoad();
    return *o->addComponent<UnfilledNativeAds>();
}

}  // namespace Mirubo::Mediation
