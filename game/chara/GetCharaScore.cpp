/*
 * Shows an erased cat's points as a popup that is reused through a static queue. CreateAndShow
 * takes an idle popup or instantiates the registered template, fills in its values and calls show,
 * which places and activates it. The animation's closing event then calls AnimatorEndAnim, which
 * hides the popup and queues it again. registerTemplate has to run before the first popup can be
 * made.
 */
#include "game/chara/GetCharaScore.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/SpriteNumbers.h"
#include "game/animation/SpriteNumbersBuilder.h"

namespace {
/// Pops in, rises a little and fades out.
constexpr float kPop = 0.2f, kRise = 20, kDuration = 0.9f;

std::shared_ptr<engine::anim::AnimatorController> popupController() {
    using namespace engine;
    anim::AnimationClip popup{[](tween::Sequence& s, GameObject& o) {
        // The rise is measured from wherever the popup stands when the clip starts, so show has to
        // place it before activating it.
        const Vec3 from = o.transform().localPosition();
        o.transform().setLocalScale(0.3f);
        s.append(tween::scale(o.transform(), 1.0f, kPop).setEase(tween::Ease::OutBack));
        // Joined to the scaling, so both start together: the scale reaches 1 after 0.2 seconds,
        // while the 20-unit rise takes the full 0.9.
        s.join(tween::localMove(o.transform(), from + Vec3{0, kRise, 0}, kDuration).setEase(tween::Ease::OutQuad));
    }};
    popup.length = kDuration;
    // Without this event the popup would stay active and never return to the queue. The name must
    // match the operation set in registerTemplate.
    popup.events.add(kDuration, "AnimatorEndAnim");
    auto c = std::make_shared<anim::AnimatorController>();
    c->addState("Show", popup).setDefaultState("Show");
    return c;
}
}  // namespace

void GetCharaScore::registerTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(RESOURCE_PATH, [](engine::GameObject* parent) {
        using namespace engine;
        auto* root = GameObject::create("GetCharaScore", parent);
        RectLayout& rect = RectLayout::of(root);
        rect.anchor({0.5f, 0.5f}, {90, 26});
        SpriteNumbers* numbers = SpriteNumbersBuilder::create(root, 22, SpriteNumbersBuilder::Alignment::Center, "ScoreObj");
        auto* anim = root->addComponent<anim::Animator>(popupController());
        auto* popup = root->addComponent<GetCharaScore>(numbers, &rect, anim);
        anim->setOperation("AnimatorEndAnim", *popup, [popup] { popup->AnimatorEndAnim(); });
        return root;
    });
}

GetCharaScore* GetCharaScore::CreateAndShow(engine::Vec3 TargetPos, int Score, Pos Offset, engine::GameObject* Parent) {
    GetCharaScore* popup = nullptr;
    // Popups destroyed while waiting leave null references, which are thrown away until a live one
    // turns up or the queue is empty.
    while (!Objs.empty() && !popup) {
        popup = Objs.front().get();
        Objs.pop_front();
    }
    if (!popup) {
        // Parent matters only when a new popup is made; a reused one stays under the parent it was
        // created with.
        if (!Parent) return nullptr;
        engine::GameObject* o = Parent->context().prefabs().instantiate(RESOURCE_PATH, Parent);
        if (!o) return nullptr;
        // A new popup is switched off like a pooled one, so that show can set position and number
        // before activation starts the animation.
        o->setActive(false);
        popup = o->getComponent<GetCharaScore>();
    }
    popup->TargetPos = TargetPos;
    popup->Score = Score;
    popup->Offset = Offset;
    popup->show();
    return popup;
}

void GetCharaScore::show() {
    switch (Offset) {
        // The offset is added to TargetPos itself, so each show needs a freshly set position. With
        // the default OffsetY of 0.32, a chip at y 1.0 puts a Top popup at 1.32.
        case Pos::Top: TargetPos.y += OffsetY; break;
        case Pos::Left: TargetPos.x -= OffsetX; break;
        case Pos::Bottom: TargetPos.y -= OffsetY; break;
        case Pos::Right: TargetPos.x += OffsetX; break;
    }
    engine::GameObject* o = gameObject();
    engine::placeOverWorld(*o, TargetPos);
    o->setAsLastSibling();
    ScoreObj->ChangeNumber(Score);
    o->setActive(true);  // the animator plays the popup from its start
}

void GetCharaScore::AnimatorEndAnim() {
    gameObject()->setActive(false);
    // Popups join at the back and are taken from the front, so the one idle longest is reused
    // first.
    Objs.push_back(this);
}

void GetCharaScore::onDestroy() {
    // The scene is ending: pooled popups go with it.
    Objs.clear();
}

void GetCharaScore::dumpFields(nlohmann::json& out) const {
    out["score"] = Score;
    out["offset"] = static_cast<int>(Offset);
    out["targetPos"] = {TargetPos.x, TargetPos.y};
}
