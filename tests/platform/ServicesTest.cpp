/*
 * Tests the platform services in places with no vibrator and no window, where they record
 * requests, write files or report failure instead of reaching a device. Those that touch the disk
 * work in a temporary folder named after the test and process, and remove it at the end. Share
 * callbacks run before share() returns, so results are checked straight after the call.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/FilesDirectory.h"
#include "engine/platform/HeadlessShare.h"
#include "engine/platform/Vibration.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test runs at the same time apart: "share" in process 1234 gives
// catnap-share-1234.
fs::path tempDir(const std::string& what) {
    return fs::temp_directory_path() / ("catnap-" + what + "-" + std::to_string(::getpid()));
}
std::string read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(Vibration, WithoutADeviceRequestsAreKeptAndBadOnesRefused) {
    Vibration v(true);
    EXPECT_FALSE(v.hasVibrator());
    v.oneShot(5, 40);
    v.vibrate();
    v.waveform({0, 100, 50, 100}, -1);
    v.waveform({100, 50}, {255, 0}, 0);
    v.cancel();
    // This and the next three requests are refused and leave no trace, so five of the nine calls
    // made here are recorded.
    v.oneShot(0, 10);  // no duration
    v.oneShot(5, 256);  // beyond the scale
    v.waveform({10, 10}, {255}, -1);  // amplitudes do not match
    // The last argument is the index to repeat from, with -1 for no repeat. From index 1 the
    // repeated part lasts 0 ms.
    v.waveform({10, 0}, {255, 0}, 1);  // repeats nothing, forever
    using K = VibrationRequest::Kind;
    // vibrate() is recorded as a one-shot of 200 at the default amplitude, and a waveform given
    // without amplitudes keeps an empty list.
    const std::vector<VibrationRequest> want = {
        {K::OneShot, {5}, {40}, -1},
        {K::OneShot, {200}, {Vibration::kDefaultAmplitude}, -1},
        {K::Waveform, {0, 100, 50, 100}, {}, -1},
        {K::Waveform, {100, 50}, {255, 0}, 0},
        {K::Cancel, {}, {}, -1},
    };
    EXPECT_EQ(std::vector<VibrationRequest>(v.requests().begin(), v.requests().end()), want);

    Context ctx;
    v.install(ctx);
    for (int i = 0; i < 3; ++i) ctx.frame(0.05f);  // a repeating waveform steps on harmlessly
    // Five requests are already kept, so this goes 15 past the limit; the size must stay at the
    // limit.
    for (std::size_t i = 0; i < Vibration::kKeptRequests + 10; ++i) v.oneShot(5, 10);
    EXPECT_EQ(v.requests().size(), Vibration::kKeptRequests);
    v.uninstall(ctx);
}

TEST(FilesDirectory, MadeOnFirstUseWhereverItIsPointed) {
    const fs::path root = tempDir("files");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer. `old` is used afterwards only to
    // tell set from unset.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);

    FilesDirectory files;
    // defaultPath() only computes the folder; path() is what creates it. The check between the two
    // calls depends on this order.
    EXPECT_EQ(files.defaultPath(), root / "xdg" / "catnap-blocks");
    EXPECT_FALSE(fs::exists(root / "xdg")) << "nothing is made before it is used";
    EXPECT_EQ(files.path(), root / "xdg" / "catnap-blocks");
    EXPECT_TRUE(fs::is_directory(files.path()));

    files.setOverride(root / "given" / "data");
    EXPECT_EQ(files.path(), root / "given" / "data");
    EXPECT_TRUE(fs::is_directory(root / "given" / "data"));

    // A regular file stands where a parent folder is needed, so the folder below it cannot be
    // created.
    std::ofstream(root / "plain-file") << "x";
    files.setOverride(root / "plain-file" / "sub");
    EXPECT_THROW(files.path(), std::runtime_error);

    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    // Only defaultPath() is asked here, since path() would create a folder outside the temporary
    // root.
    EXPECT_EQ(files.defaultPath().filename(), "catnap-blocks");
    EXPECT_TRUE(files.defaultPath().is_absolute()) << "a relative XDG_DATA_HOME is ignored";

    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(root);
}

TEST(Share, DesktopCopiesThePictureUnderAFreshNameEachTime) {
    const fs::path root = tempDir("share");
    fs::create_directories(root);
    std::ofstream(root / "shot.png", std::ios::binary) << "not really a png";
    DesktopShare share(root / "data");
    share.setPicturesDirectory(root / "Pictures");

    std::vector<ShareResult> results;
    // The same picture is shared twice, so the second copy needs a name of its own or it would
    // overwrite the first.
    for (int i = 0; i < 2; ++i)
        share.share("I found 3 cats!", root / "shot.png", [&](const ShareResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].completed);
    EXPECT_FALSE(results[0].textOnClipboard) << "no window, no clipboard";
    EXPECT_NE(results[0].imageCopy, results[1].imageCopy);
    for (auto& r : results) {
        EXPECT_EQ(r.imageCopy.parent_path(), root / "Pictures");
        EXPECT_EQ(r.imageCopy.extension(), ".png");
        EXPECT_EQ(read(r.imageCopy), "not really a png");
        EXPECT_NE(r.message.find(r.imageCopy.string()), std::string::npos) << "the player is told where it went";
    }

    bool done = false;
    // The picture does not exist, so nothing can be copied. The callback still runs with
    // `completed` set, and the empty imageCopy tells that no file was made.
    share.share("text only", root / "missing.png", [&](const ShareResult& r) {
        done = r.completed && r.imageCopy.empty();
    });
    EXPECT_TRUE(done) << "a failed share still completes";
    fs::remove_all(root);
}

TEST(Share, HeadlessRemembersTheLastShare) {
    HeadlessShare share;
    int calls = 0;
    // Adding the flag counts completed calls, so a second callback or an incomplete one would both
    // change the sum.
    share.share("abc\nx", "shot.png", [&](const ShareResult& r) { calls += r.completed; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(share.lastText, "abc\nx");
    EXPECT_EQ(share.lastImage, "shot.png");
}

TEST(AppControl, WithoutAWindowCountsAndFlags) {
    AppControl app;
    app.moveTaskToBack();
    EXPECT_EQ(app.movedToBackCount(), 1);
    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
}

TEST(AssetsDirectory, FirstCompleteFolderWinsAndTheErrorNamesEveryFolderTried) {
    const fs::path root = tempDir("assets");
    const fs::path env = root / "env", dev = root / "src/assets";
    const std::vector<std::string> required{"Title/Logo.svg", "fonts/NotoSans-Regular.ttf"};
    // Makes the folder and the first `entries` of the required files. With 2 it is complete, with
    // 1 it lacks the font, and with 0 it is an empty folder.
    auto make = [&](const fs::path& dir, std::size_t entries) {
        fs::create_directories(dir);
        for (std::size_t i = 0; i < entries; ++i) {
            fs::create_directories((dir / required[i]).parent_path());
            std::ofstream(dir / required[i]) << "x";
        }
    };
    enum Folder { None, Installed, Env, Dev };
    // Each case describes the folders on disk and the surroundings of the search, then either the
    // folder that wins or the text the error must and must not contain.
    struct Case {
        const char* what;
        std::size_t installedEntries, envEntries;  // 0 with no folder: not made
        bool envSet, inBuildTree;
        Folder found;
        std::vector<std::string> inMessage, notInMessage;
        bool envIsFile = false;
        const char* installedList = nullptr;  // the installed folder's file list
    } cases[] = {
        {"an installed tree comes first", 2, 2, true, false, Installed, {}, {}},
        {"then the environment's folder", 0, 2, true, true, Env, {}, {}},
        {"then the development folder", 1, 0, false, true, Dev, {}, {}},
        {"nothing complete", 1, 0, true, false, None,
         {"usr/share/game (beside the executable: incomplete, lacks fonts/NotoSans-Regular.ttf)",
          env.string() + " (from GAME_ASSETS: no such folder)"},
         {dev.string()}},
        {"no environment variable, away from the build tree", 0, 0, false, false, None,
         {"usr/share/game (beside the executable: no such folder)"}, {dev.string(), "GAME_ASSETS"}},
        {"the environment names a file", 0, 0, true, false, None, {env.string() + " (from GAME_ASSETS: not a folder)"}, {},
         true},
        {"an installed tree holding every file it lists", 2, 0, false, false, Installed, {}, {}, false,
         "# files\nTitle/Logo.svg\n\nfonts/NotoSans-Regular.ttf\n"},
        {"an installed tree that lost a file it lists", 2, 0, false, false, None,
         {"(beside the executable: incomplete, lacks Sounds/SE/Pop.wav)"}, {}, false, "Title/Logo.svg\nSounds/SE/Pop.wav\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty root, so files of the case before cannot complete a
        // folder.
        fs::remove_all(root);
        const fs::path exeDir = root / (c.inBuildTree ? "build/game" : "usr/bin");
        // The installed tree is found relative to the executable: usr/bin leads to usr/share/game,
        // and build/game to build/share/game.
        const fs::path installed = exeDir.parent_path() / "share/game";
        if (c.installedEntries) make(installed, c.installedEntries);
        if (c.envEntries) make(env, c.envEntries);
        // The development folder is complete in all cases. Where it is still not found, the
        // executable lies outside the build folder, which is what rules it out.
        make(dev, required.size());
        make(root / "build/game", 0);
        make(root / "usr/bin", 0);
        // Comes after the make() calls, which create the root this file is written into.
        if (c.envIsFile) std::ofstream(env) << "x";
        // With a file list present, a tree must hold what the list names as well:
        // Sounds/SE/Pop.wav is listed but never made, so that tree is incomplete. Blank lines and
        // lines starting with # do not count as files.
        if (c.installedList) std::ofstream(installed / "files.txt") << c.installedList;

        AssetsDirectory::Search s;
        s.app = "game";
        s.exeDir = exeDir;
        s.envName = "GAME_ASSETS";
        if (c.envSet) s.fromEnv = env;
        s.buildDir = root / "build/game";
        s.devDir = dev;
        s.required = required;
        s.fileList = "files.txt";
        if (c.found == None) {
            try {
                // Must throw; reaching the next line is itself the failure.
                AssetsDirectory::find(s);
                ADD_FAILURE() << c.what << ": found a folder";
            } catch (const AssetsError& e) {
                const std::string m = e.what();
                for (const std::string& part : c.inMessage) EXPECT_NE(m.find(part), std::string::npos) << c.what << ": " << m;
                for (const std::string& part : c.notInMessage) EXPECT_EQ(m.find(part), std::string::npos) << c.what << ": " << m;
            }
        } else {
            const fs::path want = c.found == Installed ? installed : c.found == Env ? env : dev;
            EXPECT_EQ(AssetsDirectory::find(s), want) << c.what;
        }
    }
    fs::remove_all(root);
}
