#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/animation/NewIconCreator.h"
#include "game/persistence/GameEvalute.h"

class Dialog;
namespace engine {
class Button;
class Canvas;
class GameObject;
}  // namespace engine

/// The title screen's behaviour: the game, cats, information and ranking buttons, the
/// tutorial question before the first game, the new-cat marks, the back key (which
/// ends the game here) and the review reward.
///
/// While the tutorial question is open, or once a cloud transition has started, the
/// buttons do nothing: one press starts one thing.
class TitleSean : public engine::Component {
public:
    /// Exchange items given for accepting to review the game.
    static constexpr int REVIEW_ITEMS = 2;
    /// The cats of the collection, IDs 1 to CAT_COUNT.
    static constexpr int CAT_COUNT = 20;

    engine::Button* GameButton = nullptr;
    engine::Button* CatsButton = nullptr;
    engine::Button* InfoButton = nullptr;
    engine::Button* RankingButton = nullptr;
    engine::GameObject* NewCatPicture = nullptr;
    engine::Canvas* MainCanvas = nullptr;
    /// The title follows a finished game.
    bool AfterGame = false;

    /// Whether the title opens the all-cats dialog: after a finished game, once, when every
    /// cat has been found and the last cat level is complete.
    static bool AllCatsCompleteDue(bool afterGame);

    /// What the game button does: the question the first time, else the board behind the clouds.
    void OnGameButton();
    /// What the cats, information and ranking buttons do.
    void OnSceneButton(int sceneIndex);
    /// The back key with nothing to close: the game leaves, saving as on closing the window.
    void OnBackKeyEmpty();
    /// The open tutorial question, if any.
    Dialog* Question() const { return question_.get(); }
    /// Whether a press of a title button would be taken now.
    bool ButtonsLive() const;

    std::string typeName() const override { return "TitleSean"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void openQuestion();
    void openAllCatsComplete();
    engine::Task prepareNextScreens();
    static void attachShareListeners();
    static void rewardReview(GameEvalute::ResultState result);

    engine::Ref<Dialog> question_;
    NewIconCreator newIcons_;
    engine::Event<>::Token backToken_ = 0;
    engine::Event<GameEvalute::ResultState>::Token reviewToken_ = 0;
    bool started_ = false;
};
