/*
 * Shows the review request as a two-button dialog and hands the player's answer to the listeners.
 * Install plugs this class into the review policy through a factory that adds the component to the
 * owner. Show opens at once or posts the opening, open fills in the dialog, and both buttons end
 * in answer.
 */
#include "game/info/GameEvaluteDialogs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/dialog/Dialog.h"
#include "game/info/OpenAddress.h"
#include "game/lang/GameStrings.h"
#include "game/persistence/GameEvalute.h"
#include "game/scenes/GameDefine.h"

void GameEvaluteDialogs::Install() {
    GameEvalute::CreateDialogs = [](engine::GameObject& owner) -> IGameEvaluteDialogs* {
        return owner.addComponent<GameEvaluteDialogs>();
    };
}

void GameEvaluteDialogs::Show() {
    // opening_ covers the time between the post and the opening, when dialog_ is still empty;
    // without it two calls in one frame would post two dialogs.
    if (dialog_ || opening_) return;
    if (Dialog::DefaultParent) {
        open();
        return;
    }
    // Asked while a screen is being built, before it named its canvas: open on it next frame.
    opening_ = true;
    // The posted call may run after this component is gone; the Ref then tests false, where a
    // plain pointer would dangle.
    engine::Ref<GameEvaluteDialogs> self(this);
    context().post([self] {
        if (!self) return;
        self->opening_ = false;
        self->open();
    });
}

void GameEvaluteDialogs::open() {
    using S = GameStrings::GAME_EVALUTE_DIALOG::HOW_REVIEW;
    evaluteSprite = context().resources().load<engine::Sprite>(SPRITE_PATH);
    Dialog::Setting s;
    s.TitleTxt = Mirubo::lang::Format(S::TITLE().load(), std::to_string(REWARD_ITEMS));
    s.Image = Dialog::ImageSetting{evaluteSprite, Dialog::SpriteSize::L};
    engine::Ref<GameEvaluteDialogs> self(this);
    s.LeftBtn = Dialog::BtnSetting{S::LEFT_BTN().load(), [self] {
                                       if (self) self->answer(ResultState::StartEvalute);
                                       // Outside the test on purpose of the order: the report
                                       // comes first, and the store page opens even when the
                                       // component no longer exists.
                                       OpenAddress::open(GameDefine::STORE_URL::GetStoreUrl());
                                   }};
    s.RightBtn = Dialog::BtnSetting{S::RIGHT_BTN().load(), [self] {
                                        if (self) self->answer(ResultState::EvaluteIsLater);
                                    }};
    dialog_ = Dialog::CreateAndShow(std::move(s));
}

void GameEvaluteDialogs::answer(ResultState result) {
    OnResult.invoke(result);
    OnResult.clear();
    evaluteSprite.reset();
}

void GameEvaluteDialogs::dumpFields(nlohmann::json& out) const {
    out["shown"] = static_cast<bool>(dialog_);
    out["holdsSprite"] = static_cast<bool>(evaluteSprite);
    out["listeners"] = OnResult.size();
}
