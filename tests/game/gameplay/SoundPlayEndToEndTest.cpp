/*
 * Plays the game headless from the title into the board and checks sound and vibration by reading
 * JSON dumps of the object tree and the list of vibration requests. GameRun writes the input
 * script, starts the app and steps it; componentOf picks one component out of a dump. Frame
 * numbers tie everything together: the script, the dumps and the step counts share one timeline. A
 * second run on the same data directory then shows that the switches were stored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ClearingBoard.h"
#include "ScriptedDrag.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/Settings.h"
#include "game/audio/IGameSound.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/haptics/VibrationController.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
namespace fs = std::filesystem;
using namespace scripted_drag;

namespace {

// Looks only at root objects, not their children, and gives a copy of the first component whose
// type matches. With no match it gives an empty JSON object.
nlohmann::json componentOf(const nlohmann::json& tree, const std::string& object, const std::string& type) {
    for (auto& r : tree["roots"])
        if (r["name"] == object)
            for (auto& c : r["components"])
                if (c["type"] == type) return c;
    return nlohmann::json::object();
}

/// One headless run of the game from the title, with dumps at the given frames.
struct GameRun {
    fs::path dir;
    engine::AppOptions options;
    std::unique_ptr<engine::App> app;
    // Sets up a run in the order it needs: the script file is complete before the app that is
    // given its path exists, and the scenes are registered before the title is loaded by its build
    // index.
    GameRun(const fs::path& d, const std::string& script, std::vector<int> dumps) : dir(d) {
        std::ofstream(dir / "input.txt") << script;
        std::vector<std::string> args{"--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--input",
                                      (dir / "input.txt").string()};
        // Each frame becomes one --dump argument pair, such as "20:<dir>/20.json", the same name
        // that dump(20) reads back.
        for (int f : dumps) {
            args.push_back("--dump");
            args.push_back(std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string());
        }
        options = engine::AppOptions::parse(args);
        app = std::make_unique<engine::App>(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
        // 40 frames a second make one step 0.025 s, the basis for turning the frame numbers in the
        // test into seconds.
        app->setTargetFrameRate(40);
        registerGameScenes(app->context());
        app->context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) app->step();
    }
    // Valid only for a frame that was asked for in the constructor and has already been stepped
    // past, since the file is written during the run.
    nlohmann::json dump(int frame) const { return nlohmann::json::parse(std::ifstream(dir / (std::to_string(frame) + ".json"))); }
};

}  // namespace

/// The music starts at the title and carries into the board; placing a piece that clears
/// a row and a column sounds a footstep with light taps for the pick-up and the drop and
/// heavy ones for the erased chips; the sound button fades the music out over 1.5 s while
/// the track runs on, and the next run remembers it.
TEST(SoundPlayEndToEnd, MusicTapsAndTheSoundButtonFromTheTitleOn) {
    fs::path dir = fs::temp_directory_path() / ("catnap-sound-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppDataPath::setFilesDir(dir.string());
    // The score data is static, so it is cleared here to keep an earlier test's scores out of this
    // run.
    ScoreManager::scoreData = ScoreData();

    const GameSettingData tuning;
    // The slots are where pieces are picked up, the squares where they are dropped. The two
    // squares are opposite corners of the board, nine squares apart on both axes: 4.05 / 9 gives
    // 0.45 world units a square.
    const engine::Vec2 slot0{-1.8f, -2.95f}, slot2{1.8f, -2.95f};
    const engine::Vec2 square99{2.025f, -1.425f}, square00{-2.025f, 2.625f};
    {
        // The first drag takes frames 40 to 50, so the dump at 52 sees the drop's sound. The
        // second starts at 170, after vibration has been switched off at frame 164.
        GameRun run(dir, drag(40, slot2, fingerFor(slot2, square99, tuning)) + drag(170, slot0, fingerFor(slot0, square00, tuning)),
                {20, 52, 130, 164});
        run.steps(20);
        const nlohmann::json title = componentOf(run.dump(20), "SoundManager", "SoundManager");
        EXPECT_EQ(title["CurrentBgm"], "game_bgm");
        EXPECT_EQ(title["bgm"]["loop"], true);
        EXPECT_EQ(title["bgm"]["playing"], true);
        EXPECT_FLOAT_EQ(title["groupDb"]["BGM"].get<float>(), 0);

        // The board is loaded and arranged between frames 20 and 30 of the script's timeline, well
        // before the first drag at 40 needs it.
        run.app->context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
        auto* board = run.app->context().find("GameBoard")->getComponent<GameBoard>();
        setUpClearingBoard(*board);
        run.steps(32);  // to frame 52, just after the drop

        const nlohmann::json sound = componentOf(run.dump(52), "SoundManager", "SoundManager");
        EXPECT_EQ(sound["CurrentBgm"], "game_bgm") << "the music carried on into the board";
        const auto& playing = sound["effects"];
        // rfind with position 0 tests for a prefix, so any of the footstep sounds is accepted.
        EXPECT_TRUE(std::any_of(playing.begin(), playing.end(),
                                [](const auto& n) { return n.template get<std::string>().rfind("FOOTSTEP_", 0) == 0; }))
            << playing;
        run.steps(48);  // to frame 100: the row and the column are erased
        // The list holds the requests since the app started, so index 0 is the first vibration of
        // the whole run.
        const auto& taps = run.app->context().service<engine::Vibration>()->requests();
        ASSERT_GE(taps.size(), 3u);
        EXPECT_EQ(taps[0].amplitudes, std::vector<int>{10}) << "light: the pick-up";
        EXPECT_EQ(taps[1].amplitudes, std::vector<int>{10}) << "light: the drop";
        EXPECT_EQ(taps[2].amplitudes, std::vector<int>{40}) << "heavy: an erased chip";
        // From the third request on there must be nothing but heavy taps; how many chips are
        // erased is left open.
        for (std::size_t i = 2; i < taps.size(); ++i) EXPECT_EQ(taps[i].amplitudes, std::vector<int>{40}) << i;

        // The game menu's sound button: both switches to the opposite of the music.
        IGameSound& game = IGameSound::get(run.app->context());
        const bool to = !game.IsEnableBGM();
        game.BGMActve(to);
        game.SEActive(to);
        run.steps(64);  // 0.75 s and 1.6 s later: frames 130 and 164
        const nlohmann::json half = componentOf(run.dump(130), "SoundManager", "SoundManager");
        const nlohmann::json faded = componentOf(run.dump(164), "SoundManager", "SoundManager");
        // The fade runs from 0 to -80 dB over 1.5 s, so after 30 frames (0.75 s) it is half way at
        // -40. One frame is about 1.3 dB, so the tolerance of 2 allows for a fade that starts a
        // frame early or late.
        EXPECT_NEAR(half["groupDb"]["BGM"].get<float>(), -40, 2);
        EXPECT_FLOAT_EQ(faded["groupDb"]["BGM"].get<float>(), -80);
        EXPECT_EQ(faded["bgm"]["playing"], true);
        EXPECT_GT(faded["bgm"]["time"].get<float>(), half["bgm"]["time"].get<float>()) << "the track runs on, unheard";

        // Vibration off: the next pick-up asks for nothing.
        VibrationController::SetEnable(false);
        // The earlier taps stay in the list, so silence is shown by an unchanged size; the 20
        // steps reach frame 184 and take in the whole second drag.
        const std::size_t before = run.app->context().service<engine::Vibration>()->requests().size();
        run.steps(20);
        EXPECT_EQ(run.app->context().service<engine::Vibration>()->requests().size(), before);
        Mirubo::GameBalance::GameBalance::EndGame();
    }
    // The file is read once the block has ended and the app is gone. The default of -1 keeps a
    // missing key from passing as a stored 0.
    engine::Settings stored(dir / "data" / "settings.json");
    EXPECT_EQ(stored.getInt("bgmDirection", -1), 0);
    EXPECT_EQ(stored.getInt("seDirection", -1), 0);
    EXPECT_EQ(stored.getInt("vibrationDirection", -1), 0);
    {
        // The same directory is used again without a script, so the switches can only come from
        // the stored settings.
        GameRun again(dir, "", {20});
        again.steps(20);
        const nlohmann::json title = componentOf(again.dump(20), "SoundManager", "SoundManager");
        EXPECT_EQ(title["IsEnableBgm"], false);
        EXPECT_EQ(title["CurrentBgm"], "") << "the title's music waits for the switch";
        // Frame 20 is only 0.5 s in, too early for a 1.5 s fade to have finished, so the group
        // must have started out silent.
        EXPECT_FLOAT_EQ(title["groupDb"]["BGM"].get<float>(), -80);
    }
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}
