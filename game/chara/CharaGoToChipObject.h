#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::anim {
class Animator;
}

/// One cat flying from a score popup (or the target display) into its chip, then
/// slipping inside. Its animation calls back when the cat enters and when it is done.
class CharaGoToChipObject : public engine::Component {
public:
    static constexpr const char* TRIGGER_GO_TO_CHIP = "CharaGoToBox_goToChip";
    static constexpr const char* TRIGGER_IN_CAT = "CharaGoToBox_inCat";

    explicit CharaGoToChipObject(engine::anim::Animator* anim) : Anim(anim) {}

    /// The flight time in seconds.
    float Speed = 0.5f;
    engine::tween::Ease Ease = engine::tween::Ease::InOutSine;
    engine::anim::Animator* Anim;
    engine::Transform* Tr = nullptr;
    std::function<void()> EndAnimCallBack;

    void GoToChipAndInCat(engine::Vec3 TargetPos, std::function<void()> EndAnimCallBack);
    void InCat(std::function<void()> EndAnimCallBack);

    /// Called by the animation when the cat goes into the chip.
    void JustInCatOnAnimator();
    /// Called by the animation at its end (the ordinary cat, and the new cat).
    void AnimatorArriveToChip();
    void Return();

    bool isFlying() const { return flight_.isActive(); }
    std::string typeName() const override { return "CharaGoToChipObject"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDisable() override;

private:
    void finish();
    engine::tween::TweenHandle flight_;
};
