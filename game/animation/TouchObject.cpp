#include "game/animation/TouchObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

void TouchObject::awake() {
    if (!TrParent) TrParent = &transform();
    if (!TrChild && gameObject()->childCount() > 0) TrChild = &gameObject()->child(0)->transform();
    StartPos = TrParent->position();
    if (TrChild) DefaultScale = TrChild->localScale();
}

void TouchObject::killMoves() {
    // A new lift or return takes over from one still running.
    childMove_.kill();
    childScale_.kill();
    parentMove_.kill();
}

void TouchObject::Move(engine::Vec3 pos) {
    if (TrParent) TrParent->setPosition(pos);
}

bool TouchObject::canTween() const {
    // A drag ended while the scene goes away has nothing left to animate.
    return context().service<engine::tween::TweenManager>() && !gameObject()->destroyPending();
}

void TouchObject::StartBefore() {
    killMoves();
    if (!TrChild) return;
    if (!canTween()) {
        TrChild->setLocalPosition(LIFT_POSITION);
        TrChild->setLocalScale(1.0f);
        return;
    }
    childMove_ = engine::tween::localMove(*TrChild, LIFT_POSITION, MOVE_DURATION);
    childScale_ = engine::tween::scale(*TrChild, 1.0f, MOVE_DURATION);
}

void TouchObject::CantSetObj() {
    killMoves();
    if (!canTween()) {
        if (TrChild) {
            TrChild->setLocalPosition({0, 0, 0});
            TrChild->setLocalScale(DefaultScale);
        }
        if (TrParent) TrParent->setPosition(StartPos);
        return;
    }
    if (TrChild) {
        childMove_ = engine::tween::localMove(*TrChild, {0, 0, 0}, MOVE_DURATION);
        childScale_ = engine::tween::scale(*TrChild, DefaultScale, MOVE_DURATION);
    }
    if (TrParent)
        parentMove_ = engine::tween::move(*TrParent, StartPos, MOVE_DURATION).setEase(engine::tween::Ease::OutQuint);
}

void TouchObject::dumpFields(nlohmann::json& out) const {
    out["StartPos"] = {StartPos.x, StartPos.y, StartPos.z};
    out["DefaultScale"] = {DefaultScale.x, DefaultScale.y, DefaultScale.z};
}
