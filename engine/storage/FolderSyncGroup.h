#pragma once
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Files written together (everything the game saves when it goes to the background):
/// while a group is open on a thread, AtomicFile::writeFile() on that thread leaves the
/// flush of the folder, which makes its rename durable, to the group's end, where each
/// folder is flushed once instead of once per file. Each file's own data is still flushed
/// before its rename. Groups nest; the outermost flushes.
///
/// A file that may change several times inside a group (the settings) can also leave its
/// whole write to the group's end with saveAtEnd(): it is then written once, with what it
/// holds by then. Files no longer wanted (the backups that new ones replaced) can be left
/// to the group with retire(): deleting a file frees its blocks on the disk, which can take
/// milliseconds, so they go on a thread of their own after the group's end.
class FolderSyncGroup {
public:
    FolderSyncGroup();
    /// Runs the saves left to it, then flushes every folder written to; a folder that
    /// cannot be flushed is logged.
    ~FolderSyncGroup();
    FolderSyncGroup(const FolderSyncGroup&) = delete;
    FolderSyncGroup& operator=(const FolderSyncGroup&) = delete;

    /// With a group open on this thread, remembers `folder` for its end and answers true;
    /// otherwise false (the caller flushes the folder itself).
    static bool defer(const std::filesystem::path& folder);
    /// With a group open on this thread (and not already running its saves), remembers
    /// `save` under `owner` for its end, once however often it is asked, and answers true;
    /// otherwise false (the caller saves now).
    static bool saveAtEnd(const void* owner, std::function<void()> save);
    /// Waits until the files retired by groups that ended are deleted (before a folder is
    /// removed as a whole).
    static void waitForRetired();
    /// Whether a group is open on this thread.
    static bool active();
    /// With a group open on this thread, deletes `file` after the group's end, off this
    /// thread, and answers true; otherwise false (the caller deletes it).
    static bool retire(const std::filesystem::path& file);
    /// Forgets the save left by `owner` (which is going away), answering whether there was one.
    static bool cancelSave(const void* owner);
    /// The folders flushed by the last group that ended on this thread (for tests).
    static int lastFlushCount();

private:
    FolderSyncGroup* outer_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path> retired_;
    std::vector<std::pair<const void*, std::function<void()>>> saves_;
};

}  // namespace engine
