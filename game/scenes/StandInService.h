#pragma once
#include "engine/core/Component.h"
#include "engine/core/Context.h"

/// Base of a stand-in for a platform service `I`: a component that provides itself as
/// the context's `I` while it exists, until the real service takes its place.
template <typename I>
class StandInService : public engine::Component, public I {
protected:
    void awake() override { context().template provide<I>(this); }
    void onDestroy() override {
        if (context().template service<I>() == this) context().template provide<I>(static_cast<I*>(nullptr));
    }
};

/// The context's `I`, or a new stand-in `R` on a root object `objectName` kept across scenes.
template <typename I, typename R>
I& serviceOrStandIn(engine::Context& ctx, const char* objectName) {
    if (I* s = ctx.service<I>()) return *s;
    auto* o = engine::GameObject::create(ctx, objectName);
    o->dontDestroyOnLoad();
    return *o->addComponent<R>();
}
