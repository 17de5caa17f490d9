#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/storage/FolderSyncGroup.h"
#include "engine/tween/TweenManager.h"
#include "game/collection/CollectionTemplates.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/Slot.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ResumeManager.h"
#include "game/dialog/DialogTemplate.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/GameScene.h"

namespace gameplaytest {

using namespace Assets::Scripts::GameSean;

/// The board as the game scene lays it out, in a context of its own with the game's
/// assets, driven frame by frame at the game's 40 frames per second.
struct BoardFixture : ::testing::Test {
    /// Records live in a folder of the test's own.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("catnap-board-" + std::to_string(::getpid()) + "-" + folderName());
    /// The test's name as one folder name: a parameterised test's "Name/Case" would nest a folder that stays behind.
    static std::string folderName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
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
    GameBoard* board = nullptr;

    BoardFixture() {
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.random().seed(11);
        ctx.time().setFixedStep(0.025f);
        DialogTemplate::registerTemplate(ctx.prefabs());
        GameOverTemplates::registerTemplates(ctx.prefabs());
        CollectionTemplates::registerTemplates(ctx);
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
        // The board deals three pieces when it wakes; these tests deal their own.
        board->clearAllBlocksAndChips();
        board->state = GameBoard::STATE::NONE;
        frames(1);
    }
    ~BoardFixture() override {
        Mirubo::GameBalance::GameBalance::EndGame();
        engine::FolderSyncGroup::waitForRetired();  // old backups a pause left to delete
        std::filesystem::remove_all(dir);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0);
    }
    /// A piece of `id` built in slot `slot` and ready to be picked up.
    Block* piece(int id, int slot = 0) {
        Block* b = board->createBlockAtSlot(id, slot);
        b->startInteraction();
        return b;
    }
    /// The point where a piece's centre must be for its top-left cell to land on (x, y).
    engine::Vec2 dropPointFor(const Block& b, int x, int y) const { return board->convPosToBlockCoord(x, y, b).xy(); }
    /// Board rows as text: '#' chip, '.' empty.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < 10; ++y) {
            std::string r;
            for (int x = 0; x < 10; ++x) r += board->getChipAt(x, y) ? '#' : '.';
            out.push_back(r);
        }
        return out;
    }
};

}  // namespace gameplaytest
