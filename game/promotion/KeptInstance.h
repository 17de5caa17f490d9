#pragma once
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The one instance of a process-wide component that lives on its own object, kept across
/// scenes: made on first use; a second copy destroys its object when it wakes.
template <typename T>
struct KeptInstance {
    static T* get(const char* objectName) {
        if (!ref().get()) {
            auto* o = engine::GameObject::create(engine::Context::current(), objectName);
            o->dontDestroyOnLoad();
            o->addComponent<T>();
        }
        return ref().get();
    }
    /// From `awake`: false (and the object goes) when another instance is already there.
    static bool claim(T* self) {
        if (ref().get() && ref().get() != self) {
            engine::Context::current().destroy(self->gameObject());
            return false;
        }
        ref() = engine::Ref<T>(self);
        return true;
    }
    static bool is(const T* self) { return ref().get() == self; }
    /// From `onDestroy`.
    static void release(const T* self) {
        if (is(self)) ref() = {};
    }

private:
    static engine::Ref<T>& ref() {
        static engine::Ref<T> r;
        return r;
    }
};
