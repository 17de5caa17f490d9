#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderSyncGroup.h"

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
