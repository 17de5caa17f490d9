#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("catnap-settings-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Settings, SurviveARestart) {
    TempDir dir;
    fs::path file = dir.path / "settings.json";
    {
        Settings s(file);
        EXPECT_EQ(s.getInt("missing", 7), 7);
        s.setInt("GameBalance_GameCount", 3);
        s.setString("AppCloseTime", "2026-12-23T10:00:00");
        s.setInt("gone", 1);
        s.deleteKey("gone");
    }
    Settings again(file);
    EXPECT_EQ(again.getInt("GameBalance_GameCount"), 3);
    EXPECT_EQ(again.getString("AppCloseTime"), "2026-12-23T10:00:00");
    EXPECT_FALSE(again.hasKey("gone"));
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_FALSE(AtomicFile::isTemporaryName(e.path().filename().string())) << "no temporary file is left behind";
    again.setString("GameBalance_GameCount", "now text");
    EXPECT_EQ(again.getInt("GameBalance_GameCount", -1), -1) << "a key has one type at a time";
}

TEST(Settings, ADamagedFileIsReportedAndReplacedByEmptySettings) {
    TempDir dir;
    fs::path file = dir.path / "settings.json";
    for (const char* junk : {"{\"int\": {\"a\": 1", "\x01\x02garbage", "{\"int\": {\"a\": \"x\"}, \"string\": {}}"}) {
        std::ofstream(file, std::ios::binary) << junk;
        LogCapture log;
        Settings s(file);
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_TRUE(log.contains("damaged", LogLevel::Error)) << junk;
        s.setInt("b", 2);
        EXPECT_EQ(Settings(file).getInt("b"), 2) << "the damaged file is replaced on the next write";
    }
}
