#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/Slot.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ResumeManager.h"
#include "game/dialog/DialogTemplate.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/TutorialScene.h"
#include "game/scenes/UiBuilder.h"
#include "game/tutorial/TutorialBoard.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialMarker.h"
#include "game/tutorial/TutorialTxt.h"

namespace tutorialtest {

using namespace Assets::Scripts::GameSean;
using TS = TutorialBoard::TUTORIAL_STATE;

/// The tutorial's board, hand, marker and text as the scene lays them out, in a context
/// of its own with the game's assets, at the game's 40 frames per second. The board
/// starts its script on the first frame.
struct TutorialFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("catnap-tutorial-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    bool dirReady = [this] {
        std::filesystem::create_directories(dir);
        AppDataPath::setFilesDir(dir.string());
        ResumeManager::resumeData = ResumeData();
        ResumeManager::saved = false;
        ResumeManager::ended = false;
        return true;
    }();
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    TutorialBoard* board = nullptr;
    int left = 0;

    TutorialFixture() {
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        DialogTemplate::registerTemplate(ctx.prefabs());
        GameOverTemplates::registerTemplates(ctx.prefabs());
        board = TutorialScene::buildBoard();
        board->txt = TutorialScene::buildText(UiBuilder::canvas("Canvas")->gameObject());
        board->LeaveScene = [this] { ++left; };
        board->gameObject()->setActive(true);
        frames(1);
    }
    ~TutorialFixture() override { std::filesystem::remove_all(dir); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0);
    }
    void seconds(float s) { frames(static_cast<int>(s * 40 + 0.5f)); }
    /// Frames until the board waits for a touch (the pieces have grown in).
    void untilWaiting(int limit = 200) {
        for (int i = 0; i < limit && board->state != GameBoard::STATE::WAITING_INTERACTION; ++i) frames(1);
        ASSERT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    }
    TutorialHand& hand() const { return *board->hand; }
    TutorialMarker& marker() const { return *board->marker; }
    engine::Text& text() const { return *board->txt->TxtRender; }
    engine::Vec2 slotPos(int slot) const { return board->slots[static_cast<std::size_t>(slot)]->transform().localPosition().xy(); }

    /// Picks up the piece in `slot` (board coordinates).
    void pickUp(int slot) { board->onTouchBegin(slotPos(slot)); }
    /// Lets go of the held piece with its centre at `centre`.
    void release(engine::Vec2 centre) {
        const auto& s = board->gameSettingData;
        const engine::Vec2 start = board->touchStartPos;
        board->onTouchEnd({start.x + (centre.x - start.x) / s.touchAcceleration,
                           start.y + (centre.y - s.offsetFromTouch - start.y) / s.touchAcceleration});
    }
    /// Drags the piece in `slot` so that its top-left cell drops on (x, y).
    void dropOn(int slot, int x, int y) {
        pickUp(slot);
        Block* held = board->movingBlock.get();
        ASSERT_NE(held, nullptr);
        release(board->convPosToBlockCoord(x, y, *held).xy());
    }
    /// Plays the current step's placement and waits until the next step begins.
    void playStep(int slot, POINT_INT target) {
        untilWaiting();
        dropOn(slot, target.x, target.y);
    }
    /// Board rows as text: '.' empty, '#' a chip, '+' a chip with a cat.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < 10; ++y) {
            std::string r;
            for (int x = 0; x < 10; ++x) {
                Chip* c = board->getChipAt(x, y);
                r += !c ? '.' : c->hasCat ? '+' : '#';
            }
            out.push_back(r);
        }
        return out;
    }
};

}  // namespace tutorialtest
