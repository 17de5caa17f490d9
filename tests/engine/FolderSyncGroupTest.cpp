#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderSyncGroup.h"
#include "engine/storage/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
/// The real system, counting the flushes that pass through the file's own calls.
struct CountingFile : AtomicFile {
    int flushes = 0;
    int fsync(int fd) override {
        ++flushes;
        return AtomicFile::fsync(fd);
    }
};

std::string contents(const fs::path& f) {
    std::ostringstream s;
    s << std::ifstream(f, std::ios::binary).rdbuf();
    return s.str();
}
}  // namespace

// Each file's data is flushed before its rename either way; inside a group the folders
// are flushed once each at its end instead of once per file.
TEST(FolderSyncGroup, FlushesEachFolderOnceForTheFilesWrittenInside) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-sync-group-" + std::to_string(::getpid()));
    fs::create_directories(dir / "other");
    CountingFile file;
    file.writeFile(dir / "alone", "0");
    EXPECT_EQ(file.flushes, 2) << "outside a group: the file, then its folder";

    file.flushes = 0;
    const int before = FolderSyncGroup::lastFlushCount();
    {
        FolderSyncGroup pause;
        {
            FolderSyncGroup inner;  // nested: only the outermost flushes
            file.writeFile(dir / "a", "1");
        }
        EXPECT_EQ(FolderSyncGroup::lastFlushCount(), before) << "the inner group flushed nothing";
        file.writeFile(dir / "b", "2");
        file.writeFile(dir / "a", "3");
        file.writeFile(dir / "other" / "c", "4");
        EXPECT_EQ(file.flushes, 4) << "the files' own data only";
    }
    EXPECT_EQ(FolderSyncGroup::lastFlushCount(), 2) << "two folders, once each";
    EXPECT_EQ(contents(dir / "a"), "3");
    EXPECT_EQ(contents(dir / "b"), "2");
    EXPECT_EQ(contents(dir / "other" / "c"), "4");

    file.flushes = 0;
    file.writeFile(dir / "after", "5");
    EXPECT_EQ(file.flushes, 2) << "the group is over";
    fs::remove_all(dir);
}

// Settings changed several times while the app goes to the background are written once,
// at the group's end, with everything they hold by then; settings that go away inside
// the group write their change as they go.
TEST(FolderSyncGroup, SettingsChangedInsideAreWrittenOnceAtTheEnd) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-sync-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        Settings settings(dir / "settings.json");
        {
            FolderSyncGroup pause;
            settings.setInt("a", 1);
            settings.setString("b", "two");
            settings.setInt("a", 3);
            EXPECT_FALSE(fs::exists(dir / "settings.json")) << "nothing written before the end";
            {
                Settings leaving(dir / "leaving.json");
                leaving.setInt("c", 4);
            }
            EXPECT_TRUE(fs::exists(dir / "leaving.json"));
        }
        EXPECT_EQ(FolderSyncGroup::lastFlushCount(), 1) << "their folder, once";
        EXPECT_EQ(Settings(dir / "settings.json").getInt("a"), 3);
        EXPECT_EQ(Settings(dir / "settings.json").getString("b"), "two");
        EXPECT_EQ(Settings(dir / "leaving.json").getInt("c"), 4);
        settings.setInt("a", 5);  // the group is over: written at once
        EXPECT_EQ(Settings(dir / "settings.json").getInt("a"), 5);
    }
    fs::remove_all(dir);
}

// A backup replaced inside a group is deleted after its end, off the thread: the rename
// that puts the new backup in place frees nothing on the way.
TEST(FolderSyncGroup, ABackupReplacedInsideIsDeletedAfterTheEnd) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-sync-retire-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AtomicFile file;
    auto temporaries = [&dir] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += AtomicFile::isTemporaryName(e.path().filename().string());
        return n;
    };
    file.writeFile(dir / "record", "1");
    ASSERT_TRUE(file.linkCopy(dir / "record", dir / "backup"));
    file.writeFile(dir / "record", "2");
    {
        FolderSyncGroup pause;
        ASSERT_TRUE(file.linkCopy(dir / "record", dir / "backup"));
        EXPECT_EQ(contents(dir / "backup"), "2");
        EXPECT_EQ(temporaries(), 1) << "the old backup, waiting for the end";
        file.writeFile(dir / "record", "3");
    }
    FolderSyncGroup::waitForRetired();
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(contents(dir / "record"), "3");
    EXPECT_EQ(contents(dir / "backup"), "2") << "a second name of the file the write replaced";
    fs::remove_all(dir);
}
