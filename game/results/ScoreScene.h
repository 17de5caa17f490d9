#pragma once
#include "engine/core/Event.h"
#include "game/results/ResultPanel.h"

class SpriteNumbers;
namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

/// The score of the last game with an advertisement area below it. Close (or the back
/// key) leads to the ranking when the score entered it, else to the title.
class ScoreScene : public ResultPanel {
public:
    engine::Canvas* mainCanvas = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Text* textTitle = nullptr;
    /// May be absent.
    engine::Text* textMessage = nullptr;
    SpriteNumbers* scoreDisplay = nullptr;
    engine::GameObject* NativeAdsParent = nullptr;

    std::string typeName() const override { return "ScoreScene"; }

protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void connectButtons() override;
    void closing() override;
    void slidOut() override;

private:
    /// Asks for the native advertisement and places it in NativeAdsParent when it is there.
    void showNativeAd();
    void stopWaitingForNativeAd();

    engine::Event<>::Token loadedToken_ = 0;
    bool waitingForAd_ = false;
};
