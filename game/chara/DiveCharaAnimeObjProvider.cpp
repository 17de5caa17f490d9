/*
 * Lends out dive objects from a pool owned by the one provider registered in Instance. awake
 * claims Instance and builds the pool, the static GetObj goes through it, and each object leaves
 * with a listener that brings it back when its dive ends.
 */
#include "game/chara/DiveCharaAnimeObjProvider.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

DiveCharaAnimeObjProvider* DiveCharaAnimeObjProvider::create(engine::GameObject* parent) {
    auto* o = engine::GameObject::create("DiveCharaAnimeObjProvider", parent);
    auto* divers = engine::GameObject::create("DiveCharas", o);
    return o->addComponent<DiveCharaAnimeObjProvider>(divers, DiveCharaAnimeObj::makeTemplate());
}

void DiveCharaAnimeObjProvider::awake() {
    if (Instance && Instance.get() != this) {
        // A second provider removes itself before it can build a pool or reset the layer counter
        // that the first one is using.
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
    if (!Template) engine::Log::error("the dive-cat provider has no dive template: erased cats will not dive");
    Pool = Parent ? std::make_unique<ObjectPool<DiveCharaAnimeObj>>(Template, Parent)
                  : std::make_unique<ObjectPool<DiveCharaAnimeObj>>(Template);
    CurrentLayer = START_LAYER_FOR_DIVE_CHARA;
    if (Parent)
        for (auto* placed : Parent->getComponentsInChildren<DiveCharaAnimeObj>()) Pool->Despawn(placed);
}

void DiveCharaAnimeObjProvider::onDestroy() {
    // A duplicate turned away in awake also ends up here and must leave the registered provider's
    // Instance alone.
    if (Instance.get() != this) return;
    if (Pool) Pool->Dispose();
    Instance.reset();
}

DiveCharaAnimeObj* DiveCharaAnimeObjProvider::GetObj() {
    DiveCharaAnimeObjProvider* provider = Instance.get();
    return provider ? provider->getObj() : nullptr;
}

DiveCharaAnimeObj* DiveCharaAnimeObjProvider::getObj() {
    if (!Pool) return nullptr;
    DiveCharaAnimeObj* obj = Pool->Spawn();
    if (!obj) return nullptr;
    engine::Ref<DiveCharaAnimeObjProvider> self(this);
    // Despawn deactivates the object, and its onDisable clears the listeners, so this one has to
    // be attached at every hand-out.
    obj->SetEndAction([self](DiveCharaAnimeObj* done) {
        // The provider may have gone with its scene while this dive was out.
        if (self && self->Pool) self->Pool->Despawn(done);
        else engine::destroy(done->gameObject());
    });
    obj->SetLayer(CurrentLayer);
    // The first three objects get layers 101, 102 and 103; awake starts the count over.
    ++CurrentLayer;
    return obj;
}

void DiveCharaAnimeObjProvider::dumpFields(nlohmann::json& out) const {
    out["idle"] = Pool ? Pool->Count() : 0;
    out["currentLayer"] = CurrentLayer;
    out["hasTemplate"] = static_cast<bool>(Template);
}
