/*
 * Runs the game as a child process on bad options, unwritable outputs and out-of-range settings,
 * and judges it by its exit code and stderr. The helper captures stderr in a file and picks out
 * the problem lines, which the option test counts and the settings test leaves aside in favour of
 * the full text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int code;
    std::vector<std::string> problems;  ///< error lines and fatal messages, as the player sees them
    std::string all;
};

// The code is -1 when the game did not exit normally, so a crash matches none of the expected
// codes.
GameRun run(const fs::path& dir, const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    const int status = std::system((std::string(GAME) + " --headless " + args + " >/dev/null 2>" + err.string()).c_str());
    GameRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, {}};
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);) {
        r.all += line + "\n";
        // Other log lines go into the full text only, so they do not upset the count of problems.
        if (line.starts_with("[error]") || line.starts_with("catnap-blocks:")) r.problems.push_back(line);
    }
    return r;
}

struct BadInput : ::testing::Test {
    // The name holds only the process id, so the tests of one process share this path and SetUp
    // has to empty it.
    fs::path dir = fs::temp_directory_path() / ("catnap-bad-input-" + std::to_string(::getpid()));
    std::string data = " --data-dir " + (dir / "data").string();
    void SetUp() override {
        fs::remove_all(dir);
        // A directory under an output's file name makes opening it for writing fail; the call
        // creates the parent folder too.
        fs::create_directories(dir / "taken.json");
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

/// Every bad option and every output that cannot be written ends the run with a failure
/// code and one line that says what was wrong.
TEST_F(BadInput, EachBadOptionAndUnwritableOutputFailsWithOneClearLine) {
    std::ofstream(dir / "script.txt") << "10 tap 100 100\n20 drag 0 0 10 nan 5\n";
    // The expected code is 2 for a bad option value and 1 for a file that cannot be read or
    // written.
    struct Case {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"--lang Klingon", 2, "--lang needs one of English"},
        {"--pause 0", 2, "--pause frame numbers start at 1"},
        {"--frames -3", 2, "--frames must be at least 1"},
        {"--resume 5", 2, "--resume 5 needs an earlier --pause"},
        {"--frames 3 --screenshot 9:x.png", 2, "would never be written"},
        {"--seed " + std::string(5000, '7'), 2, "..."},
        {"--input /dev/zero", 1, "/dev/zero: it is not a regular file"},
        {"--input " + dir.string(), 1, "not a regular file"},
        {"--input " + (dir / "script.txt").string(), 1, "script.txt line 2"},
        {"--frames 3 --screenshot 2:/dev/full", 1, "cannot write /dev/full: No space left on device"},
        {"--frames 3 --dump 2:" + (dir / "taken.json").string(), 1, "taken.json: Is a directory"},
        {"--frames 3 --screenshot 2:" + (dir / "no" / "a.png").string(), 1, "a.png: No such file or directory"},
    };
    for (const Case& c : cases) {
        GameRun r = run(dir, c.args + data);
        EXPECT_EQ(r.code, c.code) << c.args.substr(0, 60) << "\n" << r.all;
        // Stops the test on any other count, because the checks below index the first problem.
        ASSERT_EQ(r.problems.size(), 1u) << c.args.substr(0, 60) << "\n" << r.all;
        EXPECT_NE(r.problems[0].find(c.says), std::string::npos) << r.problems[0];
        // The 5000-digit seed is the case that would break this limit if echoed whole.
        EXPECT_LT(r.problems[0].size(), 300u) << "a huge value is echoed cut short";
    }
}

/// Counters at the top of their range and values no int holds: the game starts and
/// plays, the bad values are read as missing and the log names them.
TEST_F(BadInput, HostileSettingsValuesAreNamedAndTheGamePlaysOn) {
    fs::create_directories(dir / "data");
    // The first value is the largest 32-bit int and valid; 1099511627776 is 2 to the power 40 and
    // 1e300 is larger still, so neither fits.
    std::ofstream(dir / "data" / "settings.json")
        << R"({"int": {"GameBalance_GameCount": 2147483647, "GameEvalute_currentGameCount": 1099511627776,
                        "GameEvalute_completed": 1e300},
               "string": {}})";
    GameRun r = run(dir, "--scene 1 --frames 60 --dump 60:" + (dir / "tree.json").string() + data);
    ASSERT_EQ(r.code, 0) << r.all;
    EXPECT_NE(r.all.find("field /int/GameEvalute_currentGameCount"), std::string::npos) << r.all;
    EXPECT_NE(r.all.find("field /int/GameEvalute_completed"), std::string::npos) << r.all;
    const auto settings = nlohmann::json::parse(std::ifstream(dir / "data" / "settings.json"));
    // Adding one to this value would overflow an int, so the stored count must stay as it is.
    EXPECT_EQ(settings["int"]["GameBalance_GameCount"], 2147483647)
        << "the game count stays at the top as a new game starts";
}
