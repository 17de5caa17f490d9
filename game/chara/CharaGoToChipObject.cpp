/*
 * Moves one flying cat and reports its landing. A flight sets off the flying animation and a move
 * tween; the tween's end triggers the landing clip, whose last event calls finish through
 * AnimatorArriveToChip or Return. InCat enters at the landing step.
 */
#include "game/chara/CharaGoToChipObject.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

void CharaGoToChipObject::awake() { Tr = &transform(); }

void CharaGoToChipObject::GoToChipAndInCat(engine::Vec3 TargetPos, std::function<void()> cb) {
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::MOVE_TO_IN_BLOCK());
    EndAnimCallBack = std::move(cb);
    Anim->setTrigger(TRIGGER_GO_TO_CHIP);
    // An earlier flight would otherwise keep pulling the cat to its old target.
    flight_.kill();
    engine::Transform* tr = Tr;
    flight_ = engine::tween::move(*tr, TargetPos, Speed).setEase(Ease).link(*this).onComplete([this, tr, TargetPos] {
        // Land exactly on the chip, whatever the curve's last step left.
        tr->setPosition(TargetPos);
        Anim->setTrigger(TRIGGER_IN_CAT);
    });
}

void CharaGoToChipObject::InCat(std::function<void()> cb) {
    EndAnimCallBack = std::move(cb);
    Anim->setTrigger(TRIGGER_IN_CAT);
}

void CharaGoToChipObject::JustInCatOnAnimator() { IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CHARA_IN_BLOCK); }

void CharaGoToChipObject::AnimatorArriveToChip() { finish(); }

void CharaGoToChipObject::Return() { finish(); }

void CharaGoToChipObject::finish() {
    // Taken first: the callback may deactivate this object, which clears it.
    auto cb = std::move(EndAnimCallBack);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    EndAnimCallBack = nullptr;
    if (cb) cb();
}

void CharaGoToChipObject::onDisable() {
    flight_.kill();
    // Disabling drops a pending callback without running it.
    EndAnimCallBack = nullptr;
}

void CharaGoToChipObject::dumpFields(nlohmann::json& out) const {
    out["speed"] = Speed;
    // False during the landing clip, while "waiting" remains true until finish.
    out["flying"] = flight_.isActive();
    out["waiting"] = static_cast<bool>(EndAnimCallBack);
}
