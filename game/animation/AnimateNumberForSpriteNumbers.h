#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/animation/SpriteNumbers.h"

/// Counts a SpriteNumbers display up (or down) to a new value.
class AnimateNumberForSpriteNumbers : public engine::Component {
public:
    static constexpr float ANIME_DURATION = 0.8f;

    explicit AnimateNumberForSpriteNumbers(SpriteNumbers* numbersRender = nullptr) : NumbersRender(numbersRender) {}

    SpriteNumbers* NumbersRender;
    engine::tween::TweenHandle TweenController;

    /// Shows `num` at once; a running count is stopped.
    void Initarize(int num);
    /// Counts from the value shown now to `num`.
    void ChangeScore(int num);

    int Number() const { return number_; }
    void setNumber(int n) { number_ = n; }

    std::string typeName() const override { return "AnimateNumberForSpriteNumbers"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    int number_ = 0;
};
