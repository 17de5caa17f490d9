#pragma once
#include <filesystem>
#include <vector>

namespace engine {

/// Files written together (everything the game saves when it goes to the background):
/// while a group is open on a thread, AtomicFile::writeFile() on that thread leaves the
/// flush of the folder, which makes its rename durable, to the group's end, where each
/// folder is flushed once instead of once per file. Each file's own data is still flushed
/// before its rename. Groups nest; the outermost flushes.
class FolderSyncGroup {
public:
    FolderSyncGroup();
    /// Flushes every folder written to; a folder that cannot be flushed is logged.
    ~FolderSyncGroup();
    FolderSyncGroup(const FolderSyncGroup&) = delete;
    FolderSyncGroup& operator=(const FolderSyncGroup&) = delete;

    /// With a group open on this thread, remembers `folder` for its end and answers true;
    /// otherwise false (the caller flushes the folder itself).
    static bool defer(const std::filesystem::path& folder);
    /// The folders flushed by the last group that ended on this thread (for tests).
    static int lastFlushCount();

private:
    FolderSyncGroup* outer_;
    std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
