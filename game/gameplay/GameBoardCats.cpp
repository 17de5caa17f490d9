/*
 * Links erased lines and the score to the cats shown in chips. addScore() drives it: levelStep()
 * may finish the level, setAvailableChara() rebuilds the pool, and putCatsInBlocks() spends the
 * line stock on cats. newCatChips holds chips whose cat has still to arrive, and newAppearanceChip
 * the one kept for the cat that the level unlocked. Cats found wait in newCatStock; closing an
 * announcement drops the first and leads to the next, while UnlockUICallBack() holds its flight
 * back until that list is empty.
 */
#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/balance/GameBalance.h"
#include "game/balance/IScore.h"
#include "game/chara/CharaGoToChip.h"
#include "game/chara/HowManyScoreForUnLock.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/haptics/VibrationController.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangResoucesLoader.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"

// Cats in the chips: which cats may appear, putting them into chips, announcing the
// cats found, and the level that unlocks the next cat.

namespace Assets::Scripts::GameSean {

namespace {
/// The five newest unlocked cats always take part.
constexpr int kRecentCats = 4;
constexpr float kUnlockFlightDelay = 0.5f;

/// A cat's name in the current language, from its attributes record (empty when missing).
std::string catName(int charaID) {
    static Mirubo::lang::LangResoucesLoader<engine::JsonRecord> attributes("CatAttributes");
    auto record = attributes.load();
    // Data of an unexpected shape gives an empty name, so the announcement still opens, only
    // without its text.
    if (!record || !record->data.contains("param") || !record->data["param"].is_array()) return {};
    for (const auto& cat : record->data["param"])
        if (cat.is_object() && cat.value("id", 0) == charaID && cat.contains("name") && cat["name"].is_string())
            return cat["name"].get<std::string>();
    return {};
}
}  // namespace

void GameBoard::setAvailableChara() {
    const Mirubo::GameBalance::IScore* settings = Mirubo::GameBalance::GameBalance::Score();
    const int latest = settings ? std::max(1, settings->GetUnLockLatestChara()) : 1;
    // Four is subtracted because the test below includes the threshold: with latest at 9 it is 5,
    // so cats 5 to 9 are in, and cats 1 to 4 only while not yet opened.
    const int threshold = latest - kRecentCats;
    std::vector<int> ids;
    for (int id = 1; id <= latest; ++id)
        if (!ProgressManager::isCatOpened(id) || id >= threshold) ids.push_back(id);
    // Taken before the move, after which the size of ids is no longer dependable.
    const int count = static_cast<int>(ids.size());
    eavailableCharaIDs = EavailableCharaIDs(count, std::move(ids));
}

int GameBoard::putCatsInBlocks() {
    int count = 0;
    while (eraseStock > 0) {
        Square* sq = getVacantSquare();
        // With no free chip left, the remaining stock is kept for a later call.
        if (!sq) break;
        Chip* chip = sq->chip.get();
        chip->charaID = eavailableCharaIDs.GetID();
        chip->hasCat = true;
        --eraseStock;
        newCatChips.emplace_back(chip);
        ++count;
    }
    return count;
}

std::int64_t GameBoard::totalScore() const {
    // Widened before the addition: 2,147,483,000 + 1,000 gives 2,147,484,000, which an int could
    // not hold.
    return static_cast<std::int64_t>(ScoreManager::getAccumulatedScore()) + score();
}

bool GameBoard::isChipStaying(const Chip* chip) const {
    // The comparison relies on the order of Chip::STATE: ERASIING and all after it count as
    // leaving the board.
    if (!chip || chip->state >= Chip::STATE::ERASIING) return false;
    for (const Square& sq : squares)
        if (sq.chip.get() == chip) return sq.state != Square::STATE::WAITING_ERASE;
    return false;
}

void GameBoard::forgetErasedCatChips() {
    std::erase_if(newCatChips, [this](const engine::Ref<Chip>& c) { return !isChipStaying(c.get()); });
    if (!isChipStaying(newAppearanceChip.get())) newAppearanceChip = nullptr;
}

bool GameBoard::levelStep(const Mirubo::GameBalance::IScore& settings) {
    // Levels 0 to 18 each unlock one more cat; level 19 is the completed collection.
    if (IsCompletedLevel || settings.IsCompletedAllLevel()) return false;
    const std::int64_t total = totalScore();
    // Read before curLevel goes up, since the balance takes the level from this board.
    const int target = settings.GetScoreForLevel();
    IsCompletedLevel = total >= target;
    engine::Ref<GameBoard> self(this);
    auto arrival = [self] {
        if (self) self->startTask(self->UnlockUICallBack());
    };
    if (UnlockUI) UnlockUI->ChangeScore(total, target, arrival);
    else if (IsCompletedLevel) arrival();
    if (!IsCompletedLevel) return false;
    ++curLevel;
    return true;
}

engine::Task GameBoard::UnlockUICallBack() {
    // addScore() picks newAppearanceChip only after levelStep() returns; when the arrival starts
    // without a display, this pause keeps the chip from being read too early.
    co_await engine::seconds(kUnlockFlightDelay);
    // A cat found in the same clear is announced first: the unlocked cat arrives where it can be seen.
    while (!newCatStock.empty()) co_await engine::nextFrame();
    Chip* chip = newAppearanceChip.get();
    if (!isChipStaying(chip)) {
        // Erased before its flight: the erase has scored and recorded the cat already.
        newAppearanceChip = nullptr;
        co_return;
    }
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::GET_NEW_CHARA);
    // Without a display, camera or canvas the cat starts at its own chip.
    engine::Vec3 from = chip->transform().position();
    auto* cam = engine::Camera::main();
    if (UnlockUI && cam && mainCanvas) {
        const engine::Vec3 ui = UnlockUI->transform().position();
        from = engine::canvasToWorld(*cam, {ui.x, ui.y}, *mainCanvas);
    }
    engine::Ref<GameBoard> self(this);
    engine::Ref<Chip> keep(chip);
    CharaGoToChip::GoToChipAndInNewCat(from, chip->transform().position(), [self, keep] {
        if (self) {
            // The chip may have been marked or erased during the flight, so it is tested again
            // before its cat wakes.
            if (self->isChipStaying(keep.get())) keep->enableAnimation = true;
            self->newAppearanceChip = nullptr;
        }
        VibrationController::NotificationSuccess();
    });
}

void GameBoard::showNewCat(int charaID) {
    state = STATE::SHOWING_DIALOG;
    engine::Ref<GameBoard> self(this);
    Dialog::Setting setting;
    setting.TitleTxt = GameStrings::UNLOCK_NEW_CAT().load();
    setting.ContetsTxt = catName(charaID);
    setting.LeftBtn = Dialog::BtnSetting{GameStrings::CLOSE().load(), nullptr};
    setting.Image = Dialog::ImageSetting{context().resources().load<engine::Sprite>("UI/Cats/" + std::to_string(charaID)),
                                         Dialog::SpriteSize::L};
    Dialog* dialog = Dialog::CreateAndShow(std::move(setting), mainCanvas ? mainCanvas->gameObject() : nullptr);
    dialog->OnEndDialogState.add([self](Dialog::ClickState) {
        if (self) self->onLevelUpDialogResult();
    });
    newCatPopup_ = dialog;
}

void GameBoard::closeNewCatPopup() {
    if (Dialog* d = newCatPopup_.get()) d->Close();
}

void GameBoard::onLevelUpDialogResult() {
    // With cats 7 and 9 waiting, closing the first leaves 9, which onBlockDeleted() announces;
    // with none left it checks the pieces.
    if (!newCatStock.empty()) newCatStock.erase(newCatStock.begin());
    onBlockDeleted();
}

}  // namespace Assets::Scripts::GameSean
