/*
 * Moves a SpriteNumbers display to a new value, either at once or by a tween. The next count
 * starts from number_, so every tween step writes both it and the display.
 */
#include "game/animation/AnimateNumberForSpriteNumbers.h"

#include <nlohmann/json.hpp>

#include "engine/tween/Tweens.h"

void AnimateNumberForSpriteNumbers::Initarize(int num) {
    if (TweenController.isActive()) TweenController.kill();
    number_ = num;
    if (NumbersRender) NumbersRender->ChangeNumber(num);
}

void AnimateNumberForSpriteNumbers::ChangeScore(int num) {
    if (!NumbersRender || num == NumbersRender->Score()) return;
    if (TweenController.isActive()) TweenController.kill();
    SpriteNumbers* display = NumbersRender;
    // The setter writes through `this` and `display`, both bare pointers, so the tween is linked
    // to both objects.
    TweenController = engine::tween::to<int>([this] { return number_; },
                                             [this, display](int v) {
                                                 number_ = v;
                                                 display->ChangeNumber(v);
                                             },
                                             num, ANIME_DURATION)
                          .link(*this)
                          .link(*display);
}

void AnimateNumberForSpriteNumbers::dumpFields(nlohmann::json& out) const {
    out["Number"] = number_;
    out["counting"] = TweenController.isActive();
}
