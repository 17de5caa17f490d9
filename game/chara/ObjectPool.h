#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

/// Scene objects carrying a T, made from a template and reused: a finished one waits
/// inactive on a stack (last in, first out) until the next Spawn takes it.
template <typename T>
class ObjectPool {
public:
    /// Instances go under a new object named after the template with "_Pool" appended.
    explicit ObjectPool(engine::Prefab obj) : Obj(std::move(obj)), Parent(engine::GameObject::create(Obj.name() + "_Pool")) {}
    ObjectPool(engine::Prefab obj, engine::GameObject* parent) : Obj(std::move(obj)), Parent(parent) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    engine::Prefab Obj;
    engine::Ref<engine::GameObject> Parent;
    bool IsDisposed = false;

    /// Idle instances.
    int Count() const { return static_cast<int>(q.size()); }

    /// The top idle instance, or a new copy of the template under Parent; active. Idle
    /// instances destroyed meanwhile are skipped. Null when there is nothing to copy.
    T* Spawn() {
        T* instance = nullptr;
        while (!q.empty() && !instance) {
            instance = q.back().get();
            q.pop_back();
        }
        if (!instance) instance = create();
        if (instance) instance->gameObject()->setActive(true);
        return instance;
    }

    /// Puts the instance back, inactive. An instance already idle is not stacked twice
    /// (two later spawns would hand one object out twice); after Dispose it is destroyed.
    void Despawn(T* instance) {
        if (!instance) return;
        if (IsDisposed) {
            engine::destroy(instance->gameObject());
            return;
        }
        if (!isIdle(instance)) q.emplace_back(instance);
        instance->gameObject()->setActive(false);
    }

    /// Destroys every idle instance.
    void Clear() {
        while (!q.empty()) {
            if (T* instance = q.back().get()) engine::destroy(instance->gameObject());
            q.pop_back();
        }
    }

    /// Drops the template and the idle instances, once. Instances out of the pool are left
    /// to their users; a later Despawn destroys them.
    void Dispose() {
        if (IsDisposed) return;
        Obj = engine::Prefab();
        Clear();
        IsDisposed = true;
    }

private:
    bool isIdle(T* instance) const {
        return std::any_of(q.begin(), q.end(), [instance](const engine::Ref<T>& r) { return r.get() == instance; });
    }

    T* create() {
        engine::GameObject* parent = Parent.get();
        if (!Obj || !parent) {
            engine::Log::error("the pool of '" + Obj.name() + "' has no template or parent to make a new one from");
            return nullptr;
        }
        engine::GameObject* o = Obj.build(parent);
        T* instance = o ? o->getComponent<T>() : nullptr;
        if (!instance) {
            engine::Log::error("the template '" + Obj.name() + "' does not carry the pooled component");
            engine::destroy(o);
        }
        return instance;
    }

    std::vector<engine::Ref<T>> q;
};
