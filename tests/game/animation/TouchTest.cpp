/*
 * Checks how a drag picks up touchable sprites and how a connected object is lifted, moved and
 * returned. Most tests convert a world point to a screen point and hand it straight to the
 * manager's drag handlers, while one feeds mouse events so that the UI event system has to deliver
 * the drag. The list of touch objects and the touched flag are static, so sprites, connectors and
 * the manager all work on the same state. A drag has to be ended before another sprite can be
 * picked up.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEventSystem.h"
#include "game/animation/TouchManager.h"
#include "game/animation/TouchObject.h"
#include "game/animation/TouchObjectConnector.h"
#include "game/animation/TouchSpriteRenderer.h"

namespace {

// Compares axis by axis with a tolerance of 0.001, because positions that come out of a tween or a
// screen-to-world conversion carry rounding errors.
bool near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

/// A camera, a full-screen drag surface with the TouchManager, input and the UI event system.
struct Touch : ::testing::Test {
    static constexpr float kFrame = 0.025f;
    // Declared before the tween manager and the event system because both take a reference to it;
    // members die in reverse order, so the context outlives them.
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::Input input;
    engine::UiEventSystem events{ctx};
    engine::Camera* camera = nullptr;
    TouchManager* manager = nullptr;

    Touch() {
        // The flag is static and would otherwise carry over from a test that stopped in the middle
        // of a drag, and while it is set no sprite is picked up.
        TouchSpriteRenderer::IsTouched = false;
        ctx.provide<engine::Input>(&input);
        camera = engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
        camera->gameObject()->setTag("MainCamera");
        auto* canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
        auto* surface = engine::GameObject::create("DragSurface", canvas->gameObject());
        engine::RectLayout::of(surface).stretch();
        surface->addComponent<engine::Image>()->color = engine::Color::clear();
        manager = surface->addComponent<TouchManager>(camera);
    }

    /// A touchable sprite of `size` world units at `at`.
    TouchSpriteRenderer* sprite(const std::string& name, engine::Vec3 at, engine::Vec2 size, engine::Vec3 scale = {1, 1, 1},
                                engine::GameObject* parent = nullptr) {
        auto* o = engine::GameObject::create(name, parent);
        // This is the world position, set after the parent is known: a child placed at (1, -2)
        // under a parent at (1, -2) ends up with local position (0, 0).
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        o->addComponent<engine::SpriteRenderer>()->size = size;
        return o->addComponent<TouchSpriteRenderer>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input opens its frame before the scene updates, so mouse events fed since the last
            // call are seen by the event system in this one.
            input.beginFrame();
            ctx.frame(kFrame);
        }
    }
    // Adding a half rounds to the nearest frame; a plain cast would turn a quotient of 3.9999 into
    // 3 and leave a tween one frame short.
    void play(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    engine::Vec2 screen(engine::Vec2 world) const {
        const engine::Vec3 s = camera->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Skips the event system, so no frame has to run between two drag points.
    void drag(engine::Vec2 world) { manager->OnDrag(screen(world)); }
};

TEST_F(Touch, TheRectangleComesFromSizePositionAndScaleBordersIncluded) {
    // Size 2 x 2 scaled by (2, 1) gives 4 x 2 around (0.5, 0), so x runs from -1.5 to 2.5 and y
    // from -1 to 1.
    TouchSpriteRenderer* s = sprite("S", {0.5f, 0}, {2, 2}, {2, 1, 1});
    frames(1);
    // Two of the points are exact corners and must count as inside; points 0.01 past an edge must
    // not.
    struct Case {
        engine::Vec3 pos;
        bool in;
    } cases[] = {
        {{0.5f, 0}, true},   {{2.5f, 1}, true},    {{-1.5f, -1}, true}, {{2.51f, 0}, false},
        {{0, -1.01f}, false}, {{-1.6f, 0.5f}, false}, {{0, 1.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(s->CheckInSprite(c.pos), c.in) << c.pos.x << ", " << c.pos.y;
}

TEST_F(Touch, OnlyTheFirstSpriteUnderADragIsPickedUpUntilItEnds) {
    // A covers x from -1 to 1 and B from 0 to 2, so 0.5 lies in both and 1.8 only in B.
    TouchSpriteRenderer* a = sprite("A", {0, 0}, {2, 2});
    TouchSpriteRenderer* b = sprite("B", {1, 0}, {2, 2});
    frames(1);
    int touchedA = 0, touchedB = 0;
    a->OnTocuh.add([&] { ++touchedA; });
    b->OnTocuh.add([&] { ++touchedB; });
    EXPECT_EQ(TouchManager::Objs.size(), 2u);

    drag({3, 3});  // over neither
    EXPECT_FALSE(TouchSpriteRenderer::IsTouched);
    drag({0.5f, 0});  // over both
    // A is still held from the previous point, so passing over B must not pick it up as well.
    drag({1.8f, 0});  // over B alone
    EXPECT_EQ(touchedA, 1);
    EXPECT_EQ(touchedB, 0);
    manager->OnEndDrag();
    EXPECT_FALSE(TouchSpriteRenderer::IsTouched);
    drag({1.8f, 0});
    EXPECT_EQ(touchedB, 1) << "a new drag picks up again";
    manager->OnEndDrag();

    // Deactivating B takes it off the list at once, so the same point that picked it up before now
    // finds nothing.
    b->gameObject()->setActive(false);
    EXPECT_EQ(TouchManager::Objs.size(), 1u) << "listed only while active";
    drag({1.8f, 0});
    EXPECT_EQ(touchedB, 1);
    manager->OnEndDrag();
}

TEST_F(Touch, AMouseDragOverTheInterfaceReachesTheSprites) {
    TouchSpriteRenderer* a = sprite("A", {0, 0}, {2, 2});
    int touched = 0;
    a->OnTocuh.add([&] { ++touched; });
    frames(1);
    // The press lands outside A, which ends at -1 on both axes: the drag starts on the surface,
    // and the sprite is touched only when the pointer later moves onto it.
    input.mouseButton(0, true, screen({-2, -3}));
    frames(1);
    EXPECT_TRUE(manager->dragging());
    input.mouseMove(screen({-1.5f, -2}));
    frames(1);
    EXPECT_EQ(touched, 0);
    input.mouseMove(screen({0.2f, 0.3f}));
    frames(1);
    EXPECT_EQ(touched, 1);
    EXPECT_TRUE(TouchSpriteRenderer::IsTouched);
    input.mouseButton(0, false, screen({0.2f, 0.3f}));
    frames(1);
    EXPECT_FALSE(manager->dragging());
    EXPECT_FALSE(TouchSpriteRenderer::IsTouched) << "the release ends the drag";
}

TEST_F(Touch, AConnectedObjectIsLiftedDraggedAndSentBack) {
    auto* root = engine::GameObject::create("Piece");
    root->transform().setPosition({1, -2, 0});
    TouchSpriteRenderer* visible = sprite("Visible", {1, -2, 0}, {1, 1}, {0.6f, 0.6f, 0.6f}, root);
    // The component records the root's position and the visible part's scale as it is added, so
    // both transforms must be in place by now.
    auto* object = root->addComponent<TouchObject>(&root->transform(), &visible->transform());
    EXPECT_EQ(object->StartPos, (engine::Vec3{1, -2, 0}));
    EXPECT_EQ(object->DefaultScale, (engine::Vec3{0.6f, 0.6f, 0.6f}));
    frames(1);

    TouchObjectConnector connector(visible);
    connector.SetTarget(object);
    // Setting the same target again must not add a second handler, or one touch would start the
    // lift twice.
    connector.SetTarget(object);
    EXPECT_EQ(visible->OnTocuh.size(), 1u) << "subscribed once";

    // The touch makes the connector add itself to the list beside the sprite, which is how it
    // receives the following drag points.
    drag({1, -2});
    EXPECT_EQ(TouchManager::Objs.size(), 2u) << "the connector joins the drag";
    frames(1);
    EXPECT_FALSE(near(visible->transform().localPosition(), TouchObject::LIFT_POSITION)) << "the lift takes its time";
    // Together with the frame above this runs one frame past the duration, so the tween is
    // finished when checked.
    play(TouchObject::MOVE_DURATION);
    EXPECT_TRUE(near(visible->transform().localPosition(), TouchObject::LIFT_POSITION));
    EXPECT_TRUE(near(visible->transform().localScale(), {1, 1, 1}));
    drag({3, 1});
    EXPECT_TRUE(near(root->transform().position(), {3, 1, 0})) << "the parent follows the finger";

    // Ending the drag takes the root back to its recorded start and the visible part back to local
    // zero at its 0.6 scale.
    manager->OnEndDrag();
    EXPECT_EQ(TouchManager::Objs.size(), 1u) << "the connector leaves with the drag";
    play(TouchObject::MOVE_DURATION);
    EXPECT_TRUE(near(root->transform().position(), {1, -2, 0}));
    EXPECT_TRUE(near(visible->transform().localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(visible->transform().localScale(), {0.6f, 0.6f, 0.6f}));

    drag({1, -2});
    drag({2, 2});
    // Disposed in the middle of a drag, the connector must unsubscribe, leave the list and still
    // return the piece, since no end of drag will reach it.
    connector.Dispose();
    EXPECT_EQ(TouchManager::Objs.size(), 1u);
    EXPECT_TRUE(visible->OnTocuh.empty());
    play(TouchObject::MOVE_DURATION);
    EXPECT_TRUE(near(root->transform().position(), {1, -2, 0})) << "disposed, it sends the target back";
    manager->OnEndDrag();
    drag({1, -2});
    EXPECT_EQ(TouchManager::Objs.size(), 1u) << "no longer listening";
    manager->OnEndDrag();
}

TEST_F(Touch, TheListGoesWithTheManager) {
    sprite("A", {0, 0}, {2, 2});
    {
        TouchSpriteRenderer* s = sprite("B", {5, 5}, {1, 1});
        // Only the connector is local to this block; the sprite belongs to the scene and stays
        // listed, so the count goes from 3 to 2.
        TouchObjectConnector gone(s);
        TouchManager::Add(&gone);
        TouchManager::Add(&gone);
        EXPECT_EQ(TouchManager::Objs.size(), 3u) << "added once";
    }
    EXPECT_EQ(TouchManager::Objs.size(), 2u) << "a connector leaves the list when it goes";
    // Leaves a drag open, so that destroying the manager has both a filled list and a raised flag
    // to clear.
    drag({0, 0});
    EXPECT_TRUE(TouchSpriteRenderer::IsTouched);
    manager->gameObject()->destroy();
    frames(1);
    EXPECT_TRUE(TouchManager::Objs.empty());
    EXPECT_FALSE(TouchSpriteRenderer::IsTouched);
}

}  // namespace
