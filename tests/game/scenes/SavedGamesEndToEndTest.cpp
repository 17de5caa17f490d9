// Saved games across real runs of the game, headless: records that survive a start on the
// board, a record under another key, a malformed key, snapshots taken at awkward moments,
// and the stop signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/ScoreData.h"
#include "game/persistence/localSave.h"

namespace fs = std::filesystem;

namespace {

// Well formed, with 32 digits and lower-case letters, so a save under it fails to load because the
// key differs and not because the key is refused.
constexpr const char* OtherKey = "0123456789abcdefghijklmnopqrstuv";

// Gives a test its own data directory, shared between this process and the games it starts. Tests
// write saves through localSave, run the game on them, then read back what it left.
struct SavedGames : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-saved-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";

    SavedGames() {
        fs::remove_all(dir);
        fs::create_directories(data);
        // localSave in this process now reads and writes where the game's --data-dir points. The
        // key variable is cleared as well, since the games started from here inherit the
        // environment.
        AppDataPath::setFilesDir(data.string());
        ::unsetenv(localSave::EncryptKeyVariable);
    }
    ~SavedGames() override {
        ::unsetenv(localSave::EncryptKeyVariable);
        // Set CATNAP_KEEP_E2E to keep the dumps, screenshots and saves of a run for a look
        // afterwards.
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }

    /// The game's exit status, or -1 when it did not exit by itself.
    int run(const std::string& args, const std::string& env = "") const {
        // args stands last on the command line, so a test can end it with a shell redirection such
        // as 2>err.txt.
        const int status = std::system((env + " " + GAME + " --headless --data-dir " + data.string() + " " + args).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& file) const { return (dir / file).string(); }
    static std::string bytesOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The data directory as file name to content, so that one comparison notices a file added,
    // removed or changed.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(data)) out[e.path().filename().string()] = bytesOf(e.path());
        return out;
    }
    // Searches the dumped tree depth first and returns the first component of that type, or null
    // when there is none.
    static nlohmann::json component(const fs::path& dump, const std::string& type) {
        const auto tree = nlohmann::json::parse(std::ifstream(dump));
        // A std::function, because the lambda has to call itself for the children.
        std::function<nlohmann::json(const nlohmann::json&)> find = [&](const nlohmann::json& o) -> nlohmann::json {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c["type"] == type) return c;
            for (const auto& child : o.value("children", nlohmann::json::array()))
                if (auto hit = find(child); !hit.is_null()) return hit;
            return nullptr;
        };
        for (const auto& r : tree["roots"])
            if (auto hit = find(r); !hit.is_null()) return hit;
        return nullptr;
    }
    // Searches the raw text and so depends on the dump writing one space after the colon. In
    // another layout nothing would be found, and the checks that an object is absent would pass
    // without meaning anything.
    static bool hasObject(const fs::path& dump, const std::string& name) {
        const std::string text = bytesOf(dump);
        return text.find("\"name\": \"" + name + "\"") != std::string::npos;
    }
    /// A snapshot of a board with chips where `chip(x, y)` holds and the given waiting pieces.
    static ResumeData snapshot(const std::function<bool(int, int)>& chip, std::vector<BlockItem> pieces) {
        ResumeData r;
        // The state in which the board waits for the player, as the dumps checked below show.
        r.state = 2;
        for (int i = 0; i < 100; ++i) {
            // Squares are stored row by row on a 10 x 10 board: index 37 is x = 7, y = 3.
            const bool c = chip(i % 10, i / 10);
            r.squareItems.emplace_back(c ? 1 : 0, c ? 0 : -1, false);
        }
        r.blockItems = std::move(pieces);
        return r;
    }
};

TEST_F(SavedGames, AStartOnTheBoardKeepsTheProgressAndScoresItFound) {
    // Values that differ from a fresh save, so a start that overwrote the files would show in the
    // checks.
    ProgressData progress;
    progress.catLevel = 5;
    progress.gamesPlayed = 10;
    localSave::saveEncrypt(progress, "progress_data");
    ScoreData scores;
    scores.ranking.emplace_back(4321, engine::DateTime{2026, 12, 20, 9, 0, 0, 0});
    scores.accumulatedScore = 900;
    localSave::saveEncrypt(scores, "score_data");

    // The dump at 29 comes just before the pause at 30, so it shows the board still in play.
    ASSERT_EQ(run("--scene 1 --frames 60 --pause 30 --dump 29:" + path("board.json")), 0);
    EXPECT_EQ(component(dir / "board.json", "GameBoard")["curLevel"], 5) << "the board plays the stored level";
    const ProgressData after = localSave::loadEncrypt<ProgressData>("progress_data");
    EXPECT_EQ(after.catLevel, 5);
    // Starting on the board counts as one more game played, while the level stays as stored.
    EXPECT_EQ(after.gamesPlayed, 11);
    const ScoreData afterScores = localSave::loadEncrypt<ScoreData>("score_data");
    ASSERT_EQ(afterScores.ranking.size(), 1u);
    EXPECT_EQ(afterScores.ranking[0].score, 4321);
    EXPECT_EQ(afterScores.accumulatedScore, 900);
}

TEST_F(SavedGames, AProgressFileUnderAnotherKeyIsKeptAsideAndTheTitleSaysSo) {
    ::setenv(localSave::EncryptKeyVariable, OtherKey, 1);
    // Written while the other key is set; the variable is cleared right after, so the game and the
    // later loads work under the usual key and cannot read this file.
    ProgressData progress;
    progress.catLevel = 7;
    localSave::saveEncrypt(progress, "progress_data");
    ::unsetenv(localSave::EncryptKeyVariable);
    const std::string before = bytesOf(data / "progress_data_zkgd.bytes");

    ASSERT_EQ(run("--frames 30 --pause 20 --dump 10:" + path("title.json") + " --screenshot 10:" + path("title.png")), 0);
    int kept = 0;
    for (const auto& [name, bytes] : files())
        if (name.rfind("progress_data_zkgd.bytes.broken-", 0) == 0) {
            ++kept;
            EXPECT_EQ(bytes, before) << "kept as it was";
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), ProgressData()) << "a fresh start under this key";
    EXPECT_TRUE(hasObject(dir / "title.json", "SaveNotice")) << "the title tells the player";
    EXPECT_FALSE(hasObject(dir / "title.json", "MiruboAdsIcons")) << "the notice has the bottom strip to itself";

    // The unreadable file was moved aside by the first run, so the second has nothing to report
    // and the icons return to the strip.
    ASSERT_EQ(run("--frames 12 --dump 10:" + path("again.json")), 0);
    EXPECT_FALSE(hasObject(dir / "again.json", "SaveNotice")) << "once";
    EXPECT_TRUE(hasObject(dir / "again.json", "MiruboAdsIcons"));
}

TEST_F(SavedGames, AMalformedSaveKeyStopsTheStartAndTouchesNoFile) {
    // Two good saves under the usual key, so there is something to lose if the game went on with a
    // key it should refuse.
    ResumeData r = snapshot([](int x, int) { return x == 0; }, {BlockItem(0, 3, 0, true)});
    localSave::saveEncrypt(r, "resume_data");
    localSave::saveEncrypt(ProgressData(), "progress_data");
    const auto before = files();
    // The first is too short, the second has the right 32 characters but in upper case, and the
    // third has 33.
    for (const char* key : {"short", "0123456789ABCDEFGHIJKLMNOPQRSTUV", "0123456789abcdefghijklmnopqrstuvw"}) {
        SCOPED_TRACE(key);
        // The redirected error text goes beside the data directory, not into it, so it does not
        // disturb the comparison of files.
        EXPECT_EQ(run("--scene 1 --frames 20 --pause 10 2>" + path("err.txt"), std::string("CATNAP_SAVE_KEY=") + key), 2);
        EXPECT_NE(bytesOf(dir / "err.txt").find("CATNAP_SAVE_KEY"), std::string::npos) << bytesOf(dir / "err.txt");
        EXPECT_EQ(files(), before);
    }
}

TEST_F(SavedGames, AGameSavedAfterItsLastPieceRestoresWithThreeNewPiecesAndPlays) {
    // What a pause during the erase after the last piece leaves: no pieces waiting.
    ResumeData r = snapshot([](int x, int y) { return y == 9 && x < 4; }, {});
    r.score = 300;
    localSave::saveEncrypt(r, "resume_data");
    std::ofstream(dir / "input.txt") << "50 drag 187.5 542.2 187.5 359.6 10\n";
    // The dump at 45 comes before the drag at 50 and shows the deal; the one at 90 shows the board
    // after it. The fixed seed keeps the dealt pieces the same from run to run.
    ASSERT_EQ(run("--scene 1 --seed 3 --frames 90 --input " + path("input.txt") + " --dump 45:" + path("dealt.json") +
                  " --dump 90:" + path("played.json")),
              0);
    const auto dealt = component(dir / "dealt.json", "GameBoard"), played = component(dir / "played.json", "GameBoard");
    EXPECT_EQ(dealt["blocks"], 3);
    EXPECT_EQ(dealt["score"], 300);
    EXPECT_EQ(dealt["state"], 2) << "waiting for the player";
    EXPECT_EQ(played["blocks"], 2) << "a dealt piece was placed";
}

TEST_F(SavedGames, ACompletedLevelWhereNothingFitsEndsTheGameWithTheLevelRaised) {
    ProgressData progress;
    progress.catLevel = 2;
    localSave::saveEncrypt(progress, "progress_data");
    ScoreData scores;
    scores.accumulatedScore = 5000;
    localSave::saveEncrypt(scores, "score_data");
    // On a checkerboard any 2 x 2 area covers two chips, so the only waiting piece has no place to
    // go.
    ResumeData r = snapshot([](int x, int y) { return (x + y) % 2 == 1; }, {BlockItem(1, 3, 10, true)});  // 2 x 2
    // The snapshot has moved from level 2 to 3 while the progress file still says 2, so the 3 read
    // back below must have been stored when the game ended.
    r.initialLevel = 2;
    r.curLevel = 3;
    r.isComplete = true;
    r.score = 800;
    localSave::saveEncrypt(r, "resume_data");

    // The game-over dialog opens at once; End ends the game.
    std::ofstream(path("end.txt")) << "20 tap 187.5 453.5\n";
    ASSERT_EQ(run("--scene 1 --frames 30 --input " + path("end.txt")), 0);
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data").catLevel, 3);
    const ScoreData after = localSave::loadEncrypt<ScoreData>("score_data");
    // Ending a game with a completed level clears the stored 5000, and the 800 of this game
    // becomes the last score.
    EXPECT_EQ(after.accumulatedScore, 0);
    ASSERT_TRUE(after.lastScore);
    EXPECT_EQ(after.lastScore->score, 800);
    EXPECT_FALSE(fs::exists(data / "resume_data_zkgd.bytes")) << "the game ended";
}

TEST_F(SavedGames, StopSignalsSaveTheGameInProgressAndExitCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A snapshot left by the previous signal would satisfy the check below, and an old ready
        // file would end the wait before the new game is up.
        fs::remove(data / "resume_data_zkgd.bytes");
        const fs::path ready = dir / "ready.json";
        fs::remove(ready);
        const std::string dump = "30:" + ready.string(), dataDir = data.string();
        // Forking and replacing the child directly gives the process id of the game itself. Going
        // through run() would block until the game exits and leave no id to signal.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(GAME, GAME, "--headless", "--scene", "1", "--data-dir", dataDir.c_str(), "--dump", dump.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // If the game never gets ready, the loop gives up after 60 seconds, but the signal is
        // still sent and the child still waited for.
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the dump is complete, play goes on
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A process killed by the signal has no exit status, so this tells a handled signal from
        // one that merely ended the game.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(fs::exists(data / "resume_data_zkgd.bytes")) << "the game in progress was saved";
        EXPECT_TRUE(fs::exists(data / "glsm_zkgd.bytes"));
    }
}

}  // namespace

namespace {

/// A kept game where nothing fits, with no items left and the item used before.
struct KeptGameOver : SavedGames {
    // Kept as text, so it can be spliced straight into a script line such as "80 tap 187.5 395.5".
    static constexpr const char* ITEM_BUTTON = "187.5 395.5";  // the game-over dialog's item button
    static constexpr const char* END_BUTTON = "187.5 453.5";
    // The base fixture is built first and has already pointed localSave at the data directory, so
    // these saves land where the game looks.
    KeptGameOver() {
        ProgressData progress;
        progress.itemChangeCount = 0;
        progress.hasItemChangeUsed = true;
        localSave::saveEncrypt(progress, "progress_data");
        // The three pieces are 2 x 2 and the board is a checkerboard, so none of them fits and the
        // board opens with the game-over dialog.
        ResumeData r = snapshot([](int x, int y) { return (x + y) % 2 == 1; },
                                {BlockItem(0, 3, 10, false), BlockItem(1, 3, 10, false), BlockItem(2, 3, 10, false)});
        r.score = 640;
        localSave::saveEncrypt(r, "resume_data");
    }
    void script(const std::string& lines) const { std::ofstream(path("input.txt")) << lines; }
};

}  // namespace

TEST_F(KeptGameOver, AVideoEarnsItemsAndClosingItsDialogExchangesThePieces) {
    // The item button once the video has come (2 s), the video watched to its end (5 s),
    // then the reward dialog closed.
    script(std::string("80 tap ") + ITEM_BUTTON + "\n320 tap 187.5 405\n");
    // Frame 180 lies between the tap that starts the video at 80 and the one that closes the
    // reward dialog at 320. Frame 359 shows the board after both.
    ASSERT_EQ(run("--scene 1 --frames 360 --input " + path("input.txt") + " --dump 180:" + path("video.json") +
                      " --screenshot 12:" + path("dialog.png") + " --screenshot 326:" + path("burst.png") +
                      " --dump 359:" + path("after.json"),
                  "CATNAP_REWARDED_VIDEO=ready"),
              0);
    EXPECT_TRUE(component(path("video.json"), "AdOverlay")["video"]);
    // Silent while the video plays, without touching what the player chose; back after it.
    const nlohmann::json during = component(path("video.json"), "SoundManager");
    EXPECT_TRUE(during["mutedForAd"]);
    EXPECT_FALSE(during["IsEnableBgm"]);
    EXPECT_FALSE(during["IsEnableSe"]);
    const nlohmann::json sound = component(path("after.json"), "SoundManager");
    EXPECT_FALSE(sound["mutedForAd"]);
    EXPECT_TRUE(sound["IsEnableBgm"]);
    EXPECT_TRUE(sound["IsEnableSe"]);
    // Parsing without exceptions gives a discarded value when the file is missing or unreadable.
    // The loop then checks nothing, which is right, as only a stored choice could have been
    // changed by the muting.
    const nlohmann::json settings = nlohmann::json::parse(std::ifstream(data / "settings.json"), nullptr, false);
    for (const char* key : {"bgmDirection", "seDirection"})
        if (settings.is_object() && settings.contains(key)) {
            EXPECT_EQ(settings[key], 1) << key;
        }
    EXPECT_TRUE(component(path("after.json"), "GameBoard")["itemChangeHasGot"]);
    const nlohmann::json board = component(path("after.json"), "GameBoard");
    ASSERT_FALSE(board.is_null());
    ASSERT_EQ(board["patternIDs"].size(), 3u);
    // The new pieces may only have pattern 0, 1 or 5 to 10; a 2, 3 or 4 fails.
    for (int id : board["patternIDs"]) EXPECT_TRUE(id == 0 || id == 1 || (id >= 5 && id <= 10)) << id;
    // Read after the exchange, so it is the count that remains and not the number of items earned.
    EXPECT_EQ(board["items"], 1);
    EXPECT_EQ(board["state"], 2) << "waiting for the player";
    EXPECT_EQ(board["gameOverDialog"], false);
    EXPECT_FALSE(hasObject(path("after.json"), "CanNotSetBlockDialog"));
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data").itemChangeCount, 1) << "stored at once";
}

TEST_F(KeptGameOver, AVideoWithoutRewardGivesNothingAndEndEndsTheGame) {
    script(std::string("80 tap ") + ITEM_BUTTON + "\n320 tap " + END_BUTTON + "\n");
    // The dump at 310 shows the board after the video but before End is tapped at 320; the one at
    // 359 shows what follows.
    ASSERT_EQ(run("--scene 1 --frames 360 --input " + path("input.txt") + " --dump 310:" + path("back.json") +
                      " --dump 359:" + path("end.json"),
                  "CATNAP_REWARDED_VIDEO=no-reward"),
              0);
    EXPECT_EQ(component(path("back.json"), "GameBoard")["items"], 0);
    EXPECT_TRUE(hasObject(path("back.json"), "CanNotSetBlockDialog")) << "the game-over dialog waits";
    EXPECT_FALSE(hasObject(path("end.json"), "GameBoard")) << "on the game clear screen";
    const ScoreData scores = localSave::loadEncrypt<ScoreData>("score_data");
    // The fixture stores no scores, so the single entry is the kept game's 640.
    ASSERT_EQ(scores.ranking.size(), 1u);
    EXPECT_EQ(scores.ranking[0].score, 640);
    EXPECT_FALSE(fs::exists(data / "resume_data_zkgd.bytes"));
}

TEST_F(KeptGameOver, AVideoSkippedGivesNothingAndAVideoThatCannotComeShowsTheLoadingDialog) {
    // Skipped with its close button a second into it.
    script(std::string("80 tap ") + ITEM_BUTTON + "\n120 tap 345 30\n");
    // Frame 100 falls between the start of the video at 80 and the skip at 120.
    ASSERT_EQ(run("--scene 1 --frames 200 --input " + path("input.txt") + " --dump 100:" + path("playing.json") +
                  " --dump 199:" + path("skipped.json")),
              0);
    EXPECT_TRUE(component(path("playing.json"), "AdOverlay")["video"]);
    EXPECT_FALSE(hasObject(path("skipped.json"), "AdOverlay"));
    EXPECT_EQ(component(path("skipped.json"), "GameBoard")["items"], 0);
    EXPECT_FALSE(component(path("skipped.json"), "GameBoard")["itemChangeHasGot"]);
    EXPECT_TRUE(hasObject(path("skipped.json"), "CanNotSetBlockDialog")) << "the game-over dialog waits";
    // The sound has to come back after a skip too, not only after a video watched to its end.
    EXPECT_FALSE(component(path("skipped.json"), "SoundManager")["mutedForAd"]);

    // A network that fills no video: the board says it is still loading.
    std::ofstream(path("ads.json")) << R"({"rewardedVideo": {"fillRate": 0}})";
    script(std::string("80 tap ") + ITEM_BUTTON + "\n");
    // Skipping did not end the kept game, so this run opens on the same dialog and the same tap
    // reaches the item button.
    ASSERT_EQ(run("--scene 1 --frames 120 --ads " + path("ads.json") + " --input " + path("input.txt") + " --dump 119:" +
                  path("loading.json")),
              0);
    EXPECT_FALSE(hasObject(path("loading.json"), "AdOverlay"));
    EXPECT_EQ(component(path("loading.json"), "AdmobRewardBasedVideoClient")["loaded"], false);
    EXPECT_NE(bytesOf(path("loading.json")).find("Loading the video"), std::string::npos) << "the loading dialog is up";
}

TEST_F(SavedGames, AnAdvertisingSettingsFileOfTheWrongShapeStopsTheStart) {
    // A fill rate is a share from 0 to 1, so 2 is out of range. A file named on the command line
    // but missing stops the start with the same status.
    std::ofstream(path("ads.json")) << R"({"interstitial": {"fillRate": 2}})";
    EXPECT_EQ(run("--frames 5 --ads " + path("ads.json")), 2);
    EXPECT_EQ(run("--frames 5 --ads " + path("missing.json")), 2);
}

TEST_F(KeptGameOver, ThePieceThatLeavesNoRoomDropsTheBannerAndThenTheDialogOpens) {
    // One single chip that fits the hole at (0, 0); the two squares left fit nowhere then.
    ResumeData r = snapshot([](int x, int y) { return (x + y) % 2 == 1; },
                            {BlockItem(0, 3, 0, true), BlockItem(1, 3, 10, false), BlockItem(2, 3, 10, false)});
    localSave::saveEncrypt(r, "resume_data");
    script("20 drag 78 542.2 66.6 310.3 10\n");
    // Frame 52 catches the banner while it is down; by 139 it has gone and the dialog has taken
    // its place.
    ASSERT_EQ(run("--scene 1 --frames 140 --input " + path("input.txt") + " --screenshot 52:" + path("banner.png") +
                  " --dump 52:" + path("banner.json") + " --dump 139:" + path("dialog.json")),
              0);
    EXPECT_TRUE(component(path("banner.json"), "CanNotSetBlockWall")["IsOpend"]);
    EXPECT_EQ(component(path("banner.json"), "GameBoard")["state"], 7) << "nothing is dragged under the banner";
    EXPECT_FALSE(hasObject(path("banner.json"), "CanNotSetBlockDialog"));
    EXPECT_FALSE(component(path("dialog.json"), "CanNotSetBlockWall")["IsOpend"]);
    EXPECT_TRUE(hasObject(path("dialog.json"), "CanNotSetBlockDialog"));
    EXPECT_EQ(component(path("dialog.json"), "GameBoard")["isDisplayingCanNotSetBlockDialog"], true);
}

TEST_F(KeptGameOver, AGameClosedDuringTheVideoComesBackToTheGameOverDialog) {
    script(std::string("80 tap ") + ITEM_BUTTON + "\n");
    // The pause at 100 and the return at 105 both fall inside the video. With --resume the run
    // goes on after the pause, whereas --pause alone ends it.
    ASSERT_EQ(run("--scene 1 --frames 120 --pause 100 --resume 105 --input " + path("input.txt") + " --dump 119:" + path("video.json")), 0);
    EXPECT_TRUE(component(path("video.json"), "AdOverlay")["video"]) << "the video plays on after a pause";
    ASSERT_TRUE(fs::exists(data / "resume_data_zkgd.bytes")) << "closed mid-video, the game is kept";

    // No input is given, so the board dumped here comes from the kept snapshot alone.
    ASSERT_EQ(run("--scene 1 --frames 30 --dump 29:" + path("again.json")), 0);
    const nlohmann::json board = component(path("again.json"), "GameBoard");
    EXPECT_EQ(board["state"], 7);
    EXPECT_EQ(board["gameOverDialog"], true);
    EXPECT_EQ(board["items"], 0) << "a video left unfinished earns nothing";
    // The three 2 x 2 pieces the fixture saved, so nothing was exchanged.
    EXPECT_EQ(board["patternIDs"], nlohmann::json::array({10, 10, 10}));
}
