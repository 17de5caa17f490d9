/*
 * These tests cover the static entry point to the game's balance data: one object that survives
 * scene changes, a level state it reads scores from, a persistent game count and a block generator
 * made on first use. Starting a game raises the count and restarts the generator's clock; ending
 * it drops the generator, so the next use makes a new one. Because this state is static and
 * outlives a context, tests end any running game before they begin.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "BalanceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "game/balance/GameBalance.h"

using namespace Mirubo::GameBalance;
using namespace balance_test;
namespace fs = std::filesystem;
using Facade = Mirubo::GameBalance::GameBalance;

namespace {
// A level state that lives on a game object, so destroying the object with its scene also takes
// the level state away.
class Board : public engine::Component, public ILevelState {
public:
    explicit Board(int level) : level(level) {}
    int GetBestScore() override { return 0; }
    int GetLevel() override { return level; }
    int GetCurrentScore() override { return 0; }
    int level;
};

// Counts root objects only, which is enough to show that a second Initarize makes no second
// object.
int objectsNamed(engine::Context& ctx, const std::string& name) {
    int n = 0;
    for (auto* o : ctx.roots()) n += o->name() == name;
    return n;
}

// A settings file in a directory of its own, removed with everything in it when the test leaves
// the scope. The process ID and test name keep parallel runs apart; the name is available only
// while a test is running.
struct TempFile {
    fs::path dir = fs::temp_directory_path() / ("catnap-balance-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so dir has to be declared first: members are initialised in declaration
    // order.
    fs::path path = dir / "settings.json";
    TempFile() { fs::create_directories(dir); }
    ~TempFile() { fs::remove_all(dir); }
};

/// Each test begins with no generator, as after a finished game.
class BalanceFacade : public BalanceTest {
protected:
    BalanceFacade() { Facade::EndGame(); }
    ~BalanceFacade() override {
        Facade::EndGame();
        // The level state may point to a board of this test's context, so it is cleared before the
        // next test can read it.
        Facade::setLevelState(nullptr);
    }
};
}  // namespace

TEST_F(BalanceFacade, OneObjectKeptAcrossScenesAndFreshSettingsEachGame) {
    ctx.scenes().add("title", [](engine::Context&) {});
    auto* first = engine::GameObject::create("Board");
    auto* board1 = first->addComponent<Board>(3);
    Facade* facade = Facade::Initarize(board1);
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(Facade::Intc(), facade);
    EXPECT_EQ(facade->gameObject()->name(), "GameBalance");
    EXPECT_TRUE(facade->gameObject()->survivesSceneChange());
    EXPECT_EQ(Facade::LevelState(), board1);
    EXPECT_EQ(Facade::Score()->GetUnLockLatestChara(), 4);

    // The change of scene is carried out by the frame that follows, which is why the expectations
    // come after it.
    ctx.scenes().load(0);
    ctx.frame(0.025f);
    EXPECT_EQ(Facade::Intc(), facade) << "kept across the scene change";
    EXPECT_EQ(Facade::LevelState(), nullptr) << "the board went with its scene";
    EXPECT_EQ(Facade::Score()->GetUnLockLatestChara(), 1) << "a gone level state reads as level 0";

    auto* board2 = engine::GameObject::create("Board")->addComponent<Board>(18);
    // A second call returns the existing object but takes over the new board. At level 18 no
    // further score step is left.
    EXPECT_EQ(Facade::Initarize(board2), facade);
    EXPECT_EQ(objectsNamed(ctx, "GameBalance"), 1);
    EXPECT_FALSE(Facade::Score()->HasNextScoreForLevel()) << "the settings follow the new board";

    facade->gameObject()->destroy();
    ctx.frame(0.025f);
    EXPECT_EQ(Facade::Intc(), nullptr);
}

// Each run builds its own context on the same file, as a restarted program would. The first goes
// from 41 to 43, the second starts at 43 and ends at 45.
TEST(BalanceGameCount, IsKeptInTheSettingsAcrossRuns) {
    TempFile file;
    {
        engine::Settings seed(file.path);
        // The key is spelled out here and read through PP_GAME_COUNT below, which pins its text:
        // changing it would lose the counts already stored.
        seed.setInt("GameBalance_GameCount", 41);
    }
    for (int run = 0; run < 2; ++run) {
        engine::Context ctx;
        ctx.setSettings(std::make_unique<engine::Settings>(file.path));
        Facade::EndGame();
        Facade::Initarize(nullptr);
        EXPECT_EQ(Facade::Intc()->GameCount(), 41 + 2 * run);
        Facade::StartGame();
        Facade::StartGame();  // a resumed game counts again
        EXPECT_EQ(Facade::Intc()->GameCount(), 43 + 2 * run);
        // A second Settings object reads the file while the context is still alive, so the value
        // cannot come from memory or from a save at shutdown.
        EXPECT_EQ(engine::Settings(file.path).getInt(Facade::PP_GAME_COUNT), 43 + 2 * run) << "written at once";
        Facade::EndGame();
    }
    engine::Context fresh;
    Facade::Initarize(nullptr);
    EXPECT_EQ(Facade::Intc()->GameCount(), 0) << "absent key";
    Facade::EndGame();
}

TEST(BalanceGameCount, StopsAtTheTopAndAStoredValueOutOfRangeCountsAsNone) {
    struct Case {
        // The first case reaches the largest int after one game and stays there for two more. The
        // negative values count as 0, so two games give 2 and one gives 1. The smallest int is
        // written as a subtraction because its positive digits do not fit an int.
        int stored, games, expected;
    } cases[] = {{2147483646, 3, 2147483647}, {-5, 2, 2}, {-2147483647 - 1, 1, 1}};
    for (const Case& c : cases) {
        TempFile file;
        engine::Settings(file.path).setInt("GameBalance_GameCount", c.stored);
        engine::Context ctx;
        ctx.setSettings(std::make_unique<engine::Settings>(file.path));
        Facade::EndGame();
        Facade::Initarize(nullptr);
        for (int game = 0; game < c.games; ++game) Facade::StartGame();
        EXPECT_EQ(Facade::Intc()->GameCount(), c.expected) << c.stored;
        EXPECT_EQ(engine::Settings(file.path).getInt(Facade::PP_GAME_COUNT), c.expected) << c.stored;
        Facade::EndGame();
    }
}

TEST_F(BalanceFacade, TheGeneratorLivesFromFirstUseUntilTheGameEnds) {
    Facade::Initarize(nullptr);
    Facade::Intc()->setGameCount(7);
    Facade::StartGame();
    // The first use makes the generator. It comes after StartGame, so the total is the 7 set above
    // plus 1.
    auto& provider = Facade::BlockIDProvider();
    EXPECT_EQ(provider.MySetting(), BlockIDSettingType::WOODY_PATTERN);
    EXPECT_EQ(provider.Data.TotalGameCount, 8) << "made after the game was counted";
    provider.GetBlockIDs(3);
    provider.GetBlockIDs(3);

    // Restart from the pause menu: the same generator, only its clock restarts.
    at(200.0);
    // The restart still counts as a game, giving 9, and the start after EndGame gives the 10
    // expected below.
    Facade::StartGame();
    EXPECT_EQ(&Facade::BlockIDProvider(), &provider);
    EXPECT_EQ(provider.Data.CurrentGetBlocks, 2);
    EXPECT_EQ(provider.Data.StartGameTime, START.addSeconds(200.0));

    Facade::EndGame();
    Facade::StartGame();
    const auto& fresh = Facade::BlockIDProvider().Data;
    EXPECT_EQ(fresh.CurrentGetBlocks, 0);
    EXPECT_EQ(fresh.TotalGameCount, 10);

    // Setting another strategy changes neither the value read back nor the generator made for the
    // next game.
    Facade::setBlockIDSetting(BlockIDSettingType::SIZE_PATTERN);
    EXPECT_EQ(Facade::BlockIDSetting(), BlockIDSettingType::WOODY_PATTERN);
    Facade::EndGame();
    EXPECT_EQ(Facade::BlockIDProvider().MySetting(), BlockIDSettingType::WOODY_PATTERN);
}

TEST_F(BalanceFacade, AGameThatSkippedInitarizeStillCountsAndDeals) {
    EXPECT_EQ(Facade::Intc(), nullptr);
    // Nothing has called Initarize, so StartGame itself has to make the object before it can
    // count.
    Facade::StartGame();
    ASSERT_NE(Facade::Intc(), nullptr);
    EXPECT_EQ(Facade::Intc()->GameCount(), 1);
    EXPECT_EQ(Facade::BlockIDProvider().GetBlockIDs(3).size(), 3u);
}
