/*
 * Hides a scene change behind two halves of cloud that close over the screen and part again.
 * TransitionScene instantiates the template, and start fires the opening trigger. The end of the
 * closing clip calls covered, which loads the next scene in a task; that task then triggers the
 * parting, whose end calls uncovered and destroys the object. Intc holds the running transition,
 * so a second one is refused until the first is gone. The display is told when it is covered and
 * must be told again when it no longer is.
 */
#include "game/scenes/SceneTransitionCloudsAnime.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "game/scenes/UiBuilder.h"

namespace {
namespace tween = engine::tween;
using engine::GameObject;
using engine::anim::AnimationClip;

// The two halves of the cover, in layout units from the centre: up and down out of
// sight, or meeting in the middle.
constexpr float kHiddenY = 760;
// Here the top fill spans 80 to 500, past the upper edge of a 667 high layout at 333.5, and the
// clouds reach below 0 to meet the other half. At 760 the lowest cloud edge is at 572, out of
// sight.
constexpr float kCoveredY = 100;
constexpr int kSortingOrder = 1000;

// The bottom half mirrors the top, so one height describes both; a missing half is skipped.
void placeHalves(GameObject& o, float y) {
    if (GameObject* top = o.findChild("Top")) top->transform().setLocalPosition({0, y, 0});
    if (GameObject* bottom = o.findChild("Bottom")) bottom->transform().setLocalPosition({0, -y, 0});
}

// Joined tweens run side by side, so both halves arrive together.
void moveHalves(tween::Sequence& s, GameObject& o, float y, float seconds, tween::Ease ease) {
    for (auto [name, sign] : {std::pair{"Top", 1.0f}, std::pair{"Bottom", -1.0f}})
        if (GameObject* half = o.findChild(name))
            s.join(tween::localMove(half->transform(), {0, sign * y, 0}, seconds).setEase(ease));
}

engine::Image* plain(GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    auto* o = GameObject::create(name, parent);
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, size, position);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    return img;
}

/// One half: a plain sky-white fill towards the edge of the screen and a row of clouds
/// along its inner edge, which overlaps the other half's in the middle.
constexpr const char* kClouds[] = {"UI/TransitionCloud1", "UI/TransitionCloud2"};
// Shared by half and prepareAhead, so the pictures prepared have the sizes that are drawn.
constexpr engine::Vec2 kSideCloud{380, 236}, kMiddleCloud{460, 284};

// `sign` is 1 for the top and -1 for the bottom and flips each vertical offset. The fill is 440
// wide against a layout of 375, which leaves a margin at the sides.
void half(GameObject* root, const char* name, const char* cloud, float sign) {
    auto* o = GameObject::create(name, root);
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, {375, 10}, {0, sign * kHiddenY});
    plain(o, "Fill", {0, sign * 190}, {440, 420}, engine::Color::white());
    UiBuilder::image(o, "CloudLeft", cloud, {-95, sign * -40}, kSideCloud);
    UiBuilder::image(o, "CloudRight", cloud, {105, sign * -70}, kSideCloud);
    UiBuilder::image(o, "CloudMiddle", cloud, {0, sign * -20}, kMiddleCloud);
}
}  // namespace

// Answers whether a transition was started. The index is checked before anything is created, so a
// refused call leaves no cover behind to block taps.
bool SceneTransitionCloudsAnime::TransitionScene(int nextSceneIndex) {
    if (Intc) return false;
    engine::Context& ctx = engine::Context::current();
    if (nextSceneIndex < 0 || nextSceneIndex >= ctx.scenes().sceneCount()) {
        engine::Log::error("no cloud transition to scene " + std::to_string(nextSceneIndex) +
                           ": it is not in the build list");
        return false;
    }
    GameObject* o = ctx.prefabs().instantiate(TEMPLATE_PATH, nullptr);
    // The cover has to outlive the scene it replaces, since its own task loads the next one and
    // parts the clouds afterwards.
    o->dontDestroyOnLoad();
    auto* self = o->getComponent<SceneTransitionCloudsAnime>();
    self->NextSceneIndex = nextSceneIndex;
    Intc = self;
    return true;
}

// Built on first use and shared by every cover, so the clips take their object as a parameter and
// hold no state. Each trigger works from one state only: opening from Hidden, closing from
// Covered. Cover and Uncover move on by themselves when they end.
std::shared_ptr<const engine::anim::AnimatorController> SceneTransitionCloudsAnime::controller() {
    static const auto c = [] {
        AnimationClip hidden{[](tween::Sequence&, GameObject& o) { placeHalves(o, kHiddenY); }};
        AnimationClip cover{[](tween::Sequence& s, GameObject& o) {
                                placeHalves(o, kHiddenY);
                                moveHalves(s, o, kCoveredY, COVER_SECONDS, tween::Ease::OutQuad);
                            },
                            COVER_SECONDS};
        // Fires at the very end of the clip, when the halves have met, so loading cannot begin
        // while the old scene still shows.
        cover.events.add(COVER_SECONDS, "OnCovered");
        AnimationClip uncover{[](tween::Sequence& s, GameObject& o) {
                                  moveHalves(s, o, kHiddenY, UNCOVER_SECONDS, tween::Ease::InQuad);
                              },
                              UNCOVER_SECONDS};
        uncover.events.add(UNCOVER_SECONDS, "OnUncovered");
        auto ctl = std::make_shared<engine::anim::AnimatorController>();
        ctl->addState("Hidden", hidden).addState("Cover", cover).addState("Covered").addState("Uncover", uncover);
        ctl->addState("Uncovered").setDefaultState("Hidden");
        ctl->addTransition(OPEN_TRIGGER, "Cover", "Hidden");
        ctl->addTransition(CLOSE_TRIGGER, "Uncover", "Covered");
        ctl->setNextState("Cover", "Covered").setNextState("Uncover", "Uncovered");
        return ctl;
    }();
    return c;
}

void SceneTransitionCloudsAnime::registerTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(TEMPLATE_PATH, [](GameObject* parent) {
        auto* root = GameObject::create("SceneTransitionCloudsAnime", parent);
        auto* canvas = root->addComponent<engine::Canvas>();
        canvas->sortingOrder = kSortingOrder;
        // Takes every tap while the clouds are up, so nothing under them is pressed.
        engine::Image* blocker = plain(root, "Blocker", {0, 0}, {375, 667}, engine::Color{1, 1, 1, 0});
        engine::RectLayout::of(blocker->gameObject()).stretch();
        half(root, "Top", kClouds[0], 1);
        half(root, "Bottom", kClouds[1], -1);
        auto* self = root->addComponent<SceneTransitionCloudsAnime>();
        self->Anim = root->addComponent<engine::anim::Animator>(controller());
        // Keeps the clouds moving even if the game's time scale is 0.
        self->Anim->setUnscaledTime(true);
        // These names must match the clip events, or the load or the clean-up would never be
        // started.
        self->Anim->setOperation("OnCovered", *self, [self] { self->covered(); });
        self->Anim->setOperation("OnUncovered", *self, [self] { self->uncovered(); });
        return root;
    });
}

// Prepares four pictures, two clouds in two sizes each, ahead of the first transition. Without a
// display there is nothing to do, and a cloud that cannot be loaded is passed over.
void SceneTransitionCloudsAnime::prepareAhead(engine::Context& ctx) {
    auto* display = ctx.service<engine::Display>();
    if (!display) return;
    for (const char* cloud : kClouds)
        if (auto sprite = ctx.resources().tryLoad<engine::Sprite>(cloud))
            for (engine::Vec2 size : {kSideCloud, kMiddleCloud}) display->prepare(*sprite, size);
}

void SceneTransitionCloudsAnime::start() { Anim->setTrigger(OPEN_TRIGGER); }

// The phase is set before the display is covered, because onDestroy goes by it to undo the
// covering.
void SceneTransitionCloudsAnime::covered() {
    phase_ = "loading";
    // Behind the clouds the next scene's pictures are made without holding up a frame.
    setScreenCovered(true);
    startTask(loadBehindClouds());
}

void SceneTransitionCloudsAnime::setScreenCovered(bool covered) {
    if (auto* display = context().service<engine::Display>()) display->setCovered(covered);
}

// A failed load is logged and kept for the dump, but the steps after it still run, so the clouds
// part again instead of shutting the player out.
engine::Task SceneTransitionCloudsAnime::loadBehindClouds() {
    engine::Context& ctx = context();
    engine::AsyncOperation op = ctx.scenes().loadAsync(NextSceneIndex);
    co_await op;
    if (op.failed()) {
        error_ = op.error();
        engine::Log::error("the scene behind the clouds did not load: " + op.error());
    }
    co_await engine::seconds(WAIT_TIME);
    // Comes after the load, so resources the new scene also uses are in use by now and stay.
    if (UNLOAD_ASSETS) ctx.resources().unloadUnused();
    co_await engine::seconds(WAIT_TIME);
    // The first frame of the opening waits for any picture still being made.
    setScreenCovered(false);
    phase_ = "uncovering";
    Anim->setTrigger(CLOSE_TRIGGER);
}

void SceneTransitionCloudsAnime::uncovered() {
    phase_ = "done";
    context().destroy(gameObject());
}

// If the cover is destroyed while loading, its task cannot lift the covered state any more, so
// that is done here. Emptying Intc lets the next transition start.
void SceneTransitionCloudsAnime::onDestroy() {
    if (phase_ == "loading") setScreenCovered(false);
    if (Intc.get() == this) Intc.reset();
}

void SceneTransitionCloudsAnime::dumpFields(nlohmann::json& out) const {
    out["next"] = NextSceneIndex;
    out["phase"] = phase_;
    if (!error_.empty()) out["error"] = error_;
}
