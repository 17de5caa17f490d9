#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "game/results/ResultPanel.h"

class ImageFlipAnime;
namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Random;
class Text;
}  // namespace engine

/// The first screen after a game: "Nice game!", one of the newest cats found, animating
/// once every `animationIntervalTime` seconds, and a tip that changes every game. Next
/// (or the back key) leads to the best-score screen when the last score is among the
/// three best, else to the score screen, after an interstitial when one is ready.
class GameClearScene : public ResultPanel {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr float ANIM_FRAME_DURATION = 0.07f;
    static constexpr const char* TIP_INDEX_KEY = "GameClearScene_TIP_INDEX";
    /// Cats with frames of their own; the progress record has room for more.
    static constexpr int LAST_CAT_ID = 20;
    /// The newest cats found that the screen chooses from.
    static constexpr int CAT_CHOICES = 3;
    /// Seconds an interstitial asked to show may take to open; one that has not opened by
    /// then could not be shown, and the next scene loads without it.
    static constexpr float AD_OPEN_WAIT = 1.0f;

    engine::Canvas* mainCanvas = nullptr;
    engine::Text* textMessage = nullptr;
    engine::Button* buttonNext = nullptr;
    engine::Text* buttonNextText = nullptr;
    engine::Image* animationRender = nullptr;
    float animationIntervalTime = 2.0f;
    /// The card holding the tip; hidden when the language has no tips.
    engine::GameObject* tipCard = nullptr;
    engine::Text* tipTitle = nullptr;
    engine::Text* tipContext = nullptr;
    ImageFlipAnime* FlipAnime = nullptr;

    float frameTimer = 0;
    Sprites Sprites_;

    /// The opened cats among ids LAST_CAT_ID down to 1, newest first, at most CAT_CHOICES.
    static std::vector<int> newestOpenedCats();
    /// One of `candidates` picked at random whose frames load (through `frames`), else cat 1.
    /// Answers the cat and fills `sprites` with its frames.
    static int chooseCat(std::vector<int> candidates, engine::Random& random,
                         const std::function<Sprites(int)>& frames, Sprites& sprites);

    /// The cat shown (0 before the screen starts).
    int catId() const { return catId_; }
    /// The tip shown, -1 for none.
    int tipIndex() const { return tipIndex_; }

    std::string typeName() const override { return "GameClearScene"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void connectButtons() override;
    void slidOut() override;

private:
    void playCat();
    /// The pictures of the cat's frames, made ahead once the screen is up.
    engine::Task prepareCatFrames();
    void showTip();
    /// Shows the interstitial if one is ready; the next scene loads when it closes, or at
    /// once when it fails or does not open. False, doing nothing, when none is ready.
    bool showInterstitial(GameDefine::SceneIndex next);
    void requestInterstitial();
    void stopWatchingInterstitial();

    int catId_ = 0;
    int tipIndex_ = -1;
    /// While an interstitial was asked to show: the scene after it and the time waited for it to open.
    std::optional<GameDefine::SceneIndex> afterAd_;
    float adWait_ = 0;
    bool adOpened_ = false;
    engine::Event<>::Token openToken_ = 0;
    engine::Event<std::string>::Token failToken_ = 0;
};
