#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/persistence/IGameEvaluteDialogs.h"

class Dialog;
namespace engine {
class Sprite;
}

/// The review request: a dialog with the picture "UI/Evalute" that asks the player to
/// review the game for two exchange items. The left button reports StartEvalute and
/// opens the store page, the right one EvaluteIsLater; either way the answer is
/// reported once and every listener is dropped.
class GameEvaluteDialogs : public IGameEvaluteDialogs {
public:
    static constexpr const char* SPRITE_PATH = "UI/Evalute";
    /// The exchange items a review gives, shown in the title.
    static constexpr int REWARD_ITEMS = 2;

    /// Makes the review policy show its requests with this dialog.
    static void Install();

    /// Opens the request under the dialogs' default parent (on the next frame while a screen
    /// is still being built and has none); ignored while one is open.
    void Show() override;

    /// The picture, held while the request is shown. The dialog drawing it keeps its own
    /// hold through the closing, so the texture goes only when nothing draws it.
    std::shared_ptr<engine::Sprite> evaluteSprite;

    std::string typeName() const override { return "GameEvaluteDialogs"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    void open();
    void answer(ResultState result);

    engine::Ref<Dialog> dialog_;
    bool opening_ = false;
};
