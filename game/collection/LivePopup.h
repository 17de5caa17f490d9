#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The popup `intc` refers to, or null when it is gone or about to go at the end of this
/// frame: a popup on its way out takes no more requests, so a new one is made instead.
template <typename T>
T* livePopup(const engine::Ref<T>& intc) {
    T* p = intc.get();
    if (!p || p->gameObject()->destroyPending()) return nullptr;
    for (const engine::GameObject* o = p->gameObject()->parent(); o; o = o->parent())
        if (o->destroyPending()) return nullptr;
    return p;
}
