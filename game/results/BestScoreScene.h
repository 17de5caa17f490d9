#pragma once
#include <string>

#include "engine/core/Task.h"
#include "game/results/ResultPanel.h"

class SpriteNumbers;
namespace engine {
class Button;
class Canvas;
class ParticleEmitter;
class Text;
namespace anim {
class ClipPlayer;
}
}  // namespace engine

/// The score of a game among the three best, with the trophy: "BestScore" over and over
/// under falling confetti for a new best, "HighScore" once and no confetti otherwise.
/// The share button shares a screenshot with the score; close (or the back key) leads to
/// the ranking when the score entered it, else to the title.
class BestScoreScene : public ResultPanel {
public:
    engine::Canvas* mainCanvas = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonShare = nullptr;
    engine::Text* textTitle = nullptr;
    SpriteNumbers* scoreDisplay = nullptr;
    engine::anim::ClipPlayer* skeletonAnimation = nullptr;
    engine::ParticleEmitter* particleKamifubuki = nullptr;

    /// The text shared for `score`.
    static std::string shareText(int score);

    /// Shares started from this screen.
    int shares() const { return shares_; }
    std::string typeName() const override { return "BestScoreScene"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void connectButtons() override;
    void slidOut() override;

private:
    void Share();
    /// Shares `text` with a screenshot of this screen: nothing without a network; else the
    /// share-start event, 0.1 s, the text with the default share text after it, the frame
    /// as drawn, the platform's share, and the share-end event when it is over.
    void shareScreenshot(const std::string& text);

    int shares_ = 0;
};
