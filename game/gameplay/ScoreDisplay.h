#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/animation/AnimateNumberForSpriteNumbers.h"
#include "game/gameplay/GameBoard.h"

namespace Assets::Scripts::GameSean {

/// The score counter of the board screen: counts up to every new score.
class ScoreDisplay : public engine::Component {
public:
    ScoreDisplay(GameBoard* bord, AnimateNumberForSpriteNumbers* numberRender) : Bord(bord), NumberRender(numberRender) {}

    engine::Ref<GameBoard> Bord;
    AnimateNumberForSpriteNumbers* NumberRender;

    std::string typeName() const override { return "ScoreDisplay"; }

protected:
    void start() override;
    void onDestroy() override;

private:
    void onScore(int score);
    engine::Event<int>::Token token_ = 0;
};

/// The stored best score, shown when the board screen starts.
class BestScoreDisplay : public engine::Component {
public:
    explicit BestScoreDisplay(SpriteNumbers* numberRender) : NumberRender(numberRender) {}
    SpriteNumbers* NumberRender;
    std::string typeName() const override { return "BestScoreDisplay"; }

protected:
    void start() override;
};

}  // namespace Assets::Scripts::GameSean
