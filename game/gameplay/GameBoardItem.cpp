/*
 * Runs the exchange item from the button press to the new pieces. useItem is the centre: it
 * explains the item on first use, turns to the video or a notice when none are held, and otherwise
 * swaps the pieces and pays for the swap. The dialogs' buttons lead back into useItem or to
 * afterSubDialog, which picks the state to return to. The same path serves play and the game-over
 * dialog, so CanNotSetBlockDialog::IsActive decides where a closed dialog leaves the player.
 */
#include <algorithm>
#include <limits>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/balance/BlockSize.h"
#include "game/balance/GameBalance.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/ChangeBlockEffect.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/ItemCounter.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangStringLoader.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/ProgressManager.h"

// The exchange item: it throws the waiting pieces away and deals small ones, at least one
// of which fits when any small shape does. A player without items may earn some by video,
// once a game.

namespace Assets::Scripts::GameSean {

namespace {
constexpr const char* NOW_LOADING_SPRITE = "UI/now_loading";
// Text form of the same constant that addItemChange receives, so the number shown and the number
// granted cannot differ.
const std::string VIDEO_ITEMS = std::to_string(CanNotSetBlockDialog::VIDEO_ITEMS);

Dialog::ImageSetting picture(std::shared_ptr<engine::Sprite> sprite, Dialog::SpriteSize size = Dialog::SpriteSize::S) {
    return Dialog::ImageSetting{std::move(sprite), size};
}
}  // namespace

void GameBoard::onItemButtonOn() {
    if (state != STATE::WAITING_INTERACTION) return;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    useItem();
}

// Returns true when pieces were exchanged, and false when a dialog or the video took over instead.
// The item is consumed after the new pieces are dealt, and the save follows, so the record holds
// the reduced count.
bool GameBoard::useItem() {
    if (FirstTimeUseItem()) return false;
    if (ProgressManager::getItemChangeCount() <= 0) {
        if (itemChangeHasGot) alreadyGotItemDialog();
        else showRewordVideo();
        return false;
    }
    Mirubo::GameBalance::GameBalance::BlockIDProvider().UseItem();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::ITEM_CHANGE_BLOCK);
    clearAllBlocksAndChips();
    // The game over this item answers is over; a later one shows its banner again.
    closeGameOverDialog();
    // Lowered so that gameOver can run again if the new pieces get stuck later.
    gameOverShown_ = false;
    createBlocksByItem();
    ProgressManager::consumeItemChange();
    saveProgress();
    if (counterChange) counterChange->showNumber(ProgressManager::getItemChangeCount());
    if (changeBlockEffect) changeBlockEffect->Show();
    return true;
}

// Returns true when it has opened the explanation, which tells useItem to stop. The flag is set
// and saved before the player answers, so the left button's call to useItem passes straight
// through here, and declining does not bring the explanation back.
bool GameBoard::FirstTimeUseItem() {
    if (ProgressManager::getHasItemChangeUsed()) return false;
    ProgressManager::setHasItemChangeUsed(true);
    saveProgress();
    using S = GameStrings::ITEM_CHANGE;
    engine::Ref<GameBoard> self(this);
    Dialog::Setting setting;
    setting.TitleTxt = S::TITLE().load();
    setting.ContetsTxt = Mirubo::lang::Format(S::CONTENT().load(), std::to_string(ProgressManager::getItemChangeCount()));
    setting.LeftBtn = Dialog::BtnSetting{S::BTN_LEFT().load(), [self] {
                                             if (self) self->useItem();
                                         }};
    setting.RightBtn = Dialog::BtnSetting{S::BTN_RIGHT().load(), [self] {
                                              if (self) self->afterSubDialog();
                                          }};
    setting.Image = picture(spriteDialogItemChange);
    Dialog::CreateAndShow(std::move(setting));
    state = STATE::SHOWING_DIALOG;
    return true;
}

// Reached when the count is 0 and this game's video items were already taken, so closing is the
// one choice offered.
void GameBoard::alreadyGotItemDialog() {
    using S = GameStrings::ITEM_CHANGE_ALREADY_GOT;
    engine::Ref<GameBoard> self(this);
    Dialog::Setting setting;
    setting.TitleTxt = S::TITLE().load();
    setting.ContetsTxt = S::CONTENT().load();
    setting.LeftBtn = Dialog::BtnSetting{GameStrings::CLOSE().load(), [self] {
                                             if (self) self->afterSubDialog();
                                         }};
    setting.Image = picture(spriteDialogItemChange);
    Dialog::CreateAndShow(std::move(setting));
    state = STATE::SHOWING_DIALOG;
}

void GameBoard::showRewordVideo() {
    auto* video = MiruboMediation::instance(context()).rewardBasedVideo();
    // itemChangeHasGot stays false on this path, so the player can try again later in the same
    // game.
    if (!video || !video->IsLoaded()) {
        NowLoadingVideoDialog();
        return;
    }
    // Nothing under the video takes a touch while it plays.
    state = STATE::SHOWING_DIALOG;
    // Bound to the board: a board that went before the video closed is not called back.
    video->ShowRewardBasedVideoAd(Mirubo::Mediation::IRewardBasedVideoAdClient::CallBack(
        this, [this](std::optional<Mirubo::Mediation::MiruboReward> reward) {
            // No reward means the video brought nothing: the once-a-game chance is kept and the
            // player goes back to where the request came from.
            if (!reward) {
                afterSubDialog();
                return;
            }
            // Set before the items are added. gameOver also reads it: once these items are spent,
            // the next game over goes directly to the result.
            itemChangeHasGot = true;
            addItemChange(CanNotSetBlockDialog::VIDEO_ITEMS);
            GotItemForRewordVideo();
        }));
}

void GameBoard::NowLoadingVideoDialog() {
    using S = GameStrings::NOW_LOADING_ADS;
    engine::Ref<GameBoard> self(this);
    Dialog::Setting setting;
    setting.TitleTxt = S::TITLE().load();
    setting.ContetsTxt = S::CONTENT().load();
    setting.Image = picture(context().resources().load<engine::Sprite>(NOW_LOADING_SPRITE), Dialog::SpriteSize::M);
    setting.RightBtn = Dialog::BtnSetting{GameStrings::CLOSE().load(), [self] {
                                              if (self) self->afterSubDialog();
                                          }};
    Dialog* d = Dialog::CreateAndShow(std::move(setting));
    // However the dialog ends, the picture goes with it: the dialog held the only use.
    engine::Context* ctx = &context();
    // This captures the dialog and the context, not the board, so the clean-up does not depend on
    // the board still existing. Both holders of the sprite are reset before unloadUnused, since a
    // picture still held would count as used.
    d->OnEndDialogState.add([d, ctx](Dialog::ClickState) {
        d->ImageRender->sprite.reset();
        d->MySetting.Image.reset();
        ctx->resources().unloadUnused();
    });
    state = STATE::SHOWING_DIALOG;
}

// The items are already counted and saved when this opens, so the closing button grants nothing
// itself; it decides whether one is used now.
void GameBoard::GotItemForRewordVideo() {
    engine::Ref<GameBoard> self(this);
    Dialog::Setting setting;
    setting.TitleTxt = Mirubo::lang::Format(GameStrings::GOT_ITEM_CHANGE::TITLE().load(), VIDEO_ITEMS);
    setting.Image = picture(spriteDialogItemChange);
    setting.RightBtn = Dialog::BtnSetting{GameStrings::CLOSE().load(), [self] {
                                              if (!self) return;
                                              IGameSound::get(self->context()).PlaySE(GameSoundsNames::SE::GET_PRESENT);
                                              // Earned at the game-over dialog: the first of them is used at once.
                                              if (CanNotSetBlockDialog::IsActive()) self->useItem();
                                              else self->afterSubDialog();
                                          }};
    Dialog::CreateAndShow(std::move(setting));
    state = STATE::SHOWING_DIALOG;
}

// Adding 3 to a count of -5 gives 0 + 3 = 3, not -2. The sum is made in long long, so a count near
// the int limit is clamped instead of overflowing.
void GameBoard::addItemChange(int count) {
    // A count below zero (a tampered record) holds nothing; the count stops at the int limit.
    const long long held = std::max(0LL, static_cast<long long>(ProgressManager::getItemChangeCount())) + count;
    ProgressManager::setItemChangeCount(static_cast<int>(std::clamp<long long>(held, 0, std::numeric_limits<int>::max())));
    saveProgress();
    if (counterChange) counterChange->showNumber(ProgressManager::getItemChangeCount());
}

// The slots are dealt in random order, and the first one drawn gets the piece that is sure to fit,
// so its place in the tray gives nothing away. With the order 2, 0, 1, slot 2 gets it and the
// others get random small shapes. If no small shape fits, slot 2 falls through to a random one as
// well.
void GameBoard::createBlocksByItem() {
    const std::vector<int> order = GameUtility::getRandomIntTable(SLOT_COUNT);
    const std::vector<int> list = Mirubo::GameBalance::BlockSize::GetInRangeIDs(Mirubo::GameBalance::BlockSizeType::SIZE_2x2);
    const int length = static_cast<int>(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int slot = order[i];
        if (i == 0 && createAvailableBlockFromList(slot, list)) continue;
        createBlockAtSlot(list[static_cast<std::size_t>(GameUtility::getRandomIntInRange(0, length))], slot);
    }
    // Dealt in slot order, so the pieces appear from the left as always.
    std::sort(blocks.begin(), blocks.end(), [](const Block* a, const Block* b) { return a->slot < b->slot; });
    // Display restarts from the first slot. After the sort the front block is the leftmost, and it
    // is the one started here, with CREATING_BLOCK keeping the item and menu buttons closed
    // meanwhile.
    slotCounter = 0;
    blocks.front()->startDisplaying();
    state = STATE::CREATING_BLOCK;
}

// Tries the shapes in random order and takes the first with room somewhere on the board, so the
// choice varies between shapes that fit. The position found is dropped: the piece goes to the tray
// slot, and the player still has to find the place. Returns null for an empty list or when nothing
// fits.
Block* GameBoard::createAvailableBlockFromList(int atSlot, const std::vector<int>& list) {
    if (list.empty()) return nullptr;
    for (int i : GameUtility::getRandomIntTable(static_cast<int>(list.size()))) {
        const int id = list[static_cast<std::size_t>(i)];
        const BlockPattern* pattern = BlockPattern::getPatternByID(id);
        if (!pattern) continue;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (canPutBlockAt(x, y, *pattern)) return createBlockAtSlot(id, atSlot);
    }
    return nullptr;
}

// A sub-dialog may lie over the game-over dialog. In that case play must stay blocked when it
// closes; otherwise the board takes input again.
void GameBoard::afterSubDialog() {
    state = CanNotSetBlockDialog::IsActive() ? STATE::SHOWING_DIALOG : STATE::WAITING_INTERACTION;
}

// A failed write is logged and play goes on with the values in memory; a later save tries again.
void GameBoard::saveProgress() {
    try {
        ProgressManager::save();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("the progress could not be saved: ") + e.what());
    }
}

}  // namespace Assets::Scripts::GameSean
