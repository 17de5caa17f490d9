/*
 * Shows a score popup that grows and rises, then sends cats from it to their chips. CreateAndShow
 * takes a popup from the shared pool or makes one, fills its fields and activates it, which starts
 * the animation. The event at the end of the clip calls AnimatorEndAnim, which goes to Return
 * directly or through flyCats when there are targets. Return reports the end and puts the popup
 * back into the pool.
 */
#include "game/gameplay/GetScore.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/SpriteNumbers.h"
#include "game/animation/SpriteNumbersBuilder.h"
#include "game/chara/CharaGoToChip.h"

namespace Assets::Scripts::GameSean {

namespace {
/// Rise 0.4 world units (about 27 layout units) over 0.8 s while fading out.
constexpr float kRise = 27, kDuration = 0.8f;

std::shared_ptr<engine::anim::AnimatorController> popupController() {
    using namespace engine;
    anim::AnimationClip popup{[](tween::Sequence& s, GameObject& o) {
        // Read when the clip starts, so a reused popup rises from its new place and not from the
        // last one.
        Vec3 from = o.transform().localPosition();
        o.transform().setLocalScale(0.6f);
        s.append(tween::scale(o.transform(), 1.0f, 0.25f).setEase(tween::Ease::OutBack));
        // Joined, so the rise runs beside the scaling: full size is reached at 0.25 s and the top
        // at 0.8 s.
        s.join(tween::localMove(o.transform(), from + Vec3{0, kRise, 0}, kDuration).setEase(tween::Ease::OutQuad));
    }};
    popup.length = kDuration;
    popup.events.add(kDuration, "AnimatorEndAnim");
    auto c = std::make_shared<anim::AnimatorController>();
    c->addState("Idle").addState("Show", popup).setDefaultState("Show");
    return c;
}
}  // namespace

void GetScore::registerTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(RESOURCE_PATH, [](engine::GameObject* parent) {
        using namespace engine;
        auto* root = GameObject::create("GetScore", parent);
        RectLayout::of(root).anchor({0.5f, 0.5f}, {160, 40});
        SpriteNumbers* numbers = SpriteNumbersBuilder::create(root, 30, SpriteNumbersBuilder::Alignment::Center, "ScoreObj");
        auto* anim = root->addComponent<anim::Animator>(popupController());
        auto* popup = root->addComponent<GetScore>(numbers, anim);
        // The name must match the event added in popupController, or the popup would never reach
        // Return.
        anim->setOperation("AnimatorEndAnim", *popup, [popup] { popup->AnimatorEndAnim(); });
        return root;
    });
}

GetScore* GetScore::CreateAndShow(engine::Vec3 TargetPos, int Score, std::vector<GetCharaTargetSetting> GetCharaTargets,
                                  engine::GameObject* Parent, std::function<void()> EndAnimeCallBack) {
    GetScore* popup = nullptr;
    while (!Objs.empty() && !popup) {
        // A pooled reference may be empty if its popup was destroyed; the loop drops it and tries
        // the next.
        popup = Objs.front().get();
        Objs.pop_front();
    }
    if (!popup) {
        engine::GameObject* o = Parent->context().prefabs().instantiate(RESOURCE_PATH, Parent);
        // Kept inactive until show, so the animation cannot start before the fields and the
        // position are set.
        o->setActive(false);
        popup = o->getComponent<GetScore>();
    }
    popup->TargetPos = TargetPos;
    popup->Score = Score;
    popup->GetCharaTargets = std::move(GetCharaTargets);
    popup->EndAnimeCallBack = std::move(EndAnimeCallBack);
    popup->show();
    return popup;
}

void GetScore::show() {
    engine::GameObject* o = gameObject();
    // Placed before activation, because the clip takes its starting point from the current
    // position.
    engine::placeOverWorld(*o, TargetPos);
    o->setAsLastSibling();
    ScoreObj->ChangeNumber(Score);
    o->setActive(true);  // the animator plays the popup from its default state
}

void GetScore::AnimatorEndAnim() {
    if (GetCharaTargets.empty()) {
        Return();
        return;
    }
    startTask(flyCats());
}

engine::Task GetScore::flyCats() {
    auto targets = GetCharaTargets;
    // Shared with the arrival callbacks, so the count stays valid for as long as one of them
    // exists.
    auto landed = std::make_shared<std::size_t>(0);
    for (auto& t : targets) {
        auto arrive = [landed, cb = t.EndAnimCallBack] {
            ++*landed;
            if (cb) cb();
        };
        if (t.isNewCat) CharaGoToChip::GoToChipAndInNewCat(TargetPos, t.TargetPos, std::move(arrive));
        else CharaGoToChip::GoToChipAndInCat(TargetPos, t.TargetPos, std::move(arrive));
        // The wait also follows the last cat. Three cats leave at about 0, 0.35 and 0.7 s, so
        // Return comes no sooner than about 1.05 s, and later if one is still flying.
        co_await engine::seconds(CHARA_SHOW_INTERVAL);
    }
    while (*landed < targets.size()) co_await engine::nextFrame();
    Return();
}

void GetScore::Return() {
    if (EndAnimeCallBack) {
        // Moved out before the call, so the callback cannot run twice. The popup is not in the
        // pool yet, so a new popup requested by the callback will be a different one.
        auto done = std::move(EndAnimeCallBack);
        EndAnimeCallBack = nullptr;
        done();
    }
    gameObject()->setActive(false);
    Objs.push_back(this);
    GetCharaTargets.clear();
}

void GetScore::onDestroy() {
    // The scene is ending: pooled popups go with it.
    Objs.clear();
}

void GetScore::dumpFields(nlohmann::json& out) const {
    out["score"] = Score;
    out["targets"] = GetCharaTargets.size();
}

}  // namespace Assets::Scripts::GameSean
