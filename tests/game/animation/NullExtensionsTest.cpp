/*
 * Puts one check, IsNullOrDestroyed, to the kinds of handle it accepts: engine references, raw
 * pointers, shared and weak pointers and a bare nullptr.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/animation/NullExtensions.h"

namespace {
struct Probe : engine::Component {};
}  // namespace

TEST(NullExtensions, EngineObjectsCountOnceDestroyedOthersOnlyWhenNull) {
    engine::Context ctx;
    auto* o = engine::GameObject::create("O");
    engine::Ref<engine::GameObject> obj(o);
    engine::Ref<Probe> comp(o->addComponent<Probe>());
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(obj));
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(comp));
    o->destroy();
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(obj)) << "destroying waits for the end of the frame";
    // The end of this frame carries out the destruction. The component goes with its object, so
    // both references turn null although only the object was destroyed.
    ctx.frame(0.025f);
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(obj));
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(comp));
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(engine::Ref<engine::GameObject>()));
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(nullptr));

    int value = 3;
    const int* none = nullptr;
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(&value));
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(none));
    auto shared = std::make_shared<int>(1);
    std::weak_ptr<int> weak = shared;
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(shared));
    EXPECT_FALSE(NullExtensions::IsNullOrDestroyed(weak));
    // shared is the sole owner, so the reset frees the int and expires weak as well. Until then
    // weak counted as present, though it owns nothing.
    shared.reset();
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(shared));
    EXPECT_TRUE(NullExtensions::IsNullOrDestroyed(weak));
}
