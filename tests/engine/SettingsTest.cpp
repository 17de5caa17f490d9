/*
 * Checks that settings survive a restart and that trouble with their file costs as little as
 * possible. Each test opens Settings on a file in its own folder and often opens a second one on
 * the same path to see what reached the disk. Damage is treated by degree: a broken file gives
 * empty settings and is replaced at the next write, a single bad value loses only itself, and a
 * file that cannot be read is left untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    // The process id and the test's name together keep the folders of parallel runs and of
    // different tests apart.
    fs::path path = fs::temp_directory_path() / ("catnap-settings-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Settings, SurviveARestart) {
    // Declared before the settings, so the folder is removed after they are gone.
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
    // Setting the text removed the number 3 stored under the same key, so the default -1 comes
    // back.
    EXPECT_EQ(again.getInt("GameBalance_GameCount", -1), -1) << "a key has one type at a time";
}

TEST(Settings, ADamagedFileIsReportedAndReplacedByEmptySettings) {
    TempDir dir;
    fs::path file = dir.path / "settings.json";
    // A record cut short, bytes that are not JSON, and valid JSON whose only value has the wrong
    // type.
    for (const char* junk : {"{\"int\": {\"a\": 1", "\x01\x02garbage", "{\"int\": {\"a\": \"x\"}, \"string\": {}}"}) {
        std::ofstream(file, std::ios::binary) << junk;
        LogCapture log;
        Settings s(file);
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_TRUE(log.contains("damaged", LogLevel::Error)) << junk;
        s.setInt("b", 2);
        // Opened while s is still alive, so the value must have been written by setInt itself and
        // not when s goes away.
        EXPECT_EQ(Settings(file).getInt("b"), 2) << "the damaged file is replaced on the next write";
    }
}

TEST(Settings, ABadValueLosesOnlyItsOwnSetting) {
    TempDir dir;
    fs::path file = dir.path / "settings.json";
    std::ofstream(file) << R"({"int": {"top": 2147483647, "bottom": -2147483648, "floatWhole": 3.0, "over": 2147483648,
                                       "pow40": 1099511627776, "huge": 1e300, "half": 2.5, "text": "7", "none": null,
                                       "list": [1]},
                               "string": {"name": "ok", "number": 5, "object": {}},
                               "other": 1})";
    LogCapture log;
    Settings s(file);
    struct Case {
        const char* key;
        // Empty where the value must be refused. 3.0 counts as the whole number 3, while
        // 2147483648 is one too many for an int and is dropped, not wrapped or clamped.
        std::optional<int> value;
    } ints[] = {
        {"top", 2147483647}, {"bottom", -2147483647 - 1}, {"floatWhole", 3}, {"over", {}}, {"pow40", {}},
        {"huge", {}},        {"half", {}},                {"text", {}},      {"none", {}}, {"list", {}},
    };
    for (const Case& c : ints) {
        EXPECT_EQ(s.hasKey(c.key), c.value.has_value()) << c.key;
        if (c.value) {
            EXPECT_EQ(s.getInt(c.key), *c.value) << c.key;
        } else {
            EXPECT_TRUE(log.contains(std::string("field /int/") + c.key, LogLevel::Error)) << "the log names " << c.key;
        }
    }
    // The range belongs to this one read: the value is stored and was accepted on loading, and the
    // earlier getInt without a range returned it.
    EXPECT_EQ(s.getInt("bottom", 7, 0, 100), 7) << "outside the range the reader allows: read as missing";
    EXPECT_TRUE(log.contains("the setting bottom is -2147483648, outside 0 to 100", LogLevel::Error));
    EXPECT_EQ(s.getInt("floatWhole", 7, 0, 100), 3);
    EXPECT_EQ(s.getString("name"), "ok");
    EXPECT_FALSE(s.hasKey("number"));
    EXPECT_FALSE(s.hasKey("object"));
    EXPECT_TRUE(log.contains(file.string(), LogLevel::Error)) << "the log names the file";
    // Any change writes out the whole set, so the good values go back to disk and the refused ones
    // disappear from it.
    s.setInt("new", 1);
    Settings again(file);
    EXPECT_EQ(again.getInt("top"), 2147483647) << "the good values are written back";
    EXPECT_FALSE(again.hasKey("pow40"));
}

TEST(Settings, AFileThatCannotBeReadIsSaidSoAndLeftAsItIs) {
    TempDir dir;
    fs::path file = dir.path / "settings.json";
    fs::create_directories(file / "inside");  // in the way, as an unreadable file would be
    LogCapture log;
    Settings s(file);
    EXPECT_TRUE(log.contains("cannot be read", LogLevel::Error));
    // The two messages must stay distinct, because a damaged file may be replaced and an
    // unreadable one may not.
    EXPECT_FALSE(log.contains("damaged"));
    s.setInt("kept", 4);
    EXPECT_EQ(s.getInt("kept"), 4) << "the run goes on with settings in memory";
    EXPECT_TRUE(fs::exists(file / "inside")) << "nothing replaced what could not be read";

    if (::geteuid() == 0) return;  // permissions do not stop the superuser
    fs::remove_all(file);
    std::ofstream(file) << R"({"int": {"a": 1}, "string": {}})";
    fs::permissions(file, fs::perms::none);
    LogCapture denied;
    Settings locked(file);
    EXPECT_TRUE(denied.contains("Permission denied", LogLevel::Error));
    // Replacing a file by renaming needs rights on the folder, not on the file, so the permissions
    // alone would not prevent it. The settings themselves have to hold back after a failed read.
    locked.setInt("b", 2);
    // Readable again, so that the next line can look at what the file holds.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Settings(file).getInt("a"), 1) << "the file was not overwritten";
}
