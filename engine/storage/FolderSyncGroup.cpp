/*
 * Gathers the slow ends of many file writes on one thread and does them together when the
 * outermost group closes. Thread-local pointers lead the static functions to that group's lists;
 * with no group open they are null and the functions return false, so the caller does the work
 * itself. Closing runs the saves, flushes each folder once, then deletes the retired files on a
 * detached thread, which waitForRetired() waits for.
 */
#include "engine/storage/FolderSyncGroup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local FolderSyncGroup* g_open = nullptr;
thread_local std::vector<std::filesystem::path>* g_folders = nullptr;
thread_local std::vector<std::pair<const void*, std::function<void()>>>* g_saves = nullptr;
thread_local std::vector<std::filesystem::path>* g_retired = nullptr;
thread_local int g_lastFlushes = 0;

// Deleting threads still running, over every thread. Never destroyed: a thread may still
// be finishing while the process ends.
std::mutex& g_deletingMutex = *new std::mutex;
std::condition_variable& g_deletingDone = *new std::condition_variable;
int g_deleting = 0;
}  // namespace

// A nested group only remembers that it is nested: the lists stay those of the outermost one, and
// its own destructor does nothing.
FolderSyncGroup::FolderSyncGroup() : outer_(g_open) {
    if (!outer_) {
        g_open = this;
        g_folders = &folders_;
        g_saves = &saves_;
        g_retired = &retired_;
    }
}

FolderSyncGroup::~FolderSyncGroup() {
    if (outer_) return;
    // The saves write now; their folders still join the flush below.
    g_saves = nullptr;
    for (auto& [owner, save] : saves_) save();
    g_open = nullptr;
    g_folders = nullptr;
    g_retired = nullptr;
    g_lastFlushes = 0;
    for (const auto& folder : folders_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Failures are logged and left out of the count, and the remaining folders are still
        // flushed.
        if (fd < 0 || ::fsync(fd) != 0)
            Log::error("files were written, but their folder " + folder.string() + " cannot be flushed: " +
                       std::strerror(errno));
        else ++g_lastFlushes;
        if (fd >= 0) ::close(fd);
    }
    // The app waits for these when it ends (waitForRetired); one that a kill leaves behind
    // is an old temporary file, which the next start clears away.
    if (retired_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(g_deletingMutex);
        // Counted before the thread starts; otherwise waitForRetired() could see 0 with files
        // still to delete.
        ++g_deleting;
    }
    auto remove = [](const std::vector<std::filesystem::path>& files) {
        for (const auto& file : files) ::unlink(file.c_str());
        std::lock_guard<std::mutex> lock(g_deletingMutex);
        --g_deleting;
        g_deletingDone.notify_all();
    };
    try {
        // The list is copied, not moved, so that retired_ is still whole for the fallback when the
        // thread cannot start.
        std::thread([remove, files = retired_] { remove(files); }).detach();
    } catch (const std::system_error&) {
        remove(retired_);  // no thread to be had: here, then
    }
}

bool FolderSyncGroup::defer(const std::filesystem::path& folder) {
    if (!g_folders) return false;
    // Ten files written to one folder leave one entry here, and so cost one flush.
    if (std::find(g_folders->begin(), g_folders->end(), folder) == g_folders->end()) g_folders->push_back(folder);
    return true;
}

namespace {
// Callers check g_saves for null first. The owner is only compared as an address.
auto saveOf(const void* owner) {
    return std::find_if(g_saves->begin(), g_saves->end(), [owner](const auto& s) { return s.first == owner; });
}
}  // namespace

bool FolderSyncGroup::saveAtEnd(const void* owner, std::function<void()> save) {
    if (!g_saves) return false;
    // A later save for the same owner is dropped, yet the answer is still true: the first one will
    // run, once, at the end.
    if (saveOf(owner) == g_saves->end()) g_saves->emplace_back(owner, std::move(save));
    return true;
}

void FolderSyncGroup::waitForRetired() {
    std::unique_lock<std::mutex> lock(g_deletingMutex);
    g_deletingDone.wait(lock, [] { return g_deleting == 0; });
}

bool FolderSyncGroup::active() { return g_open != nullptr; }

bool FolderSyncGroup::retire(const std::filesystem::path& file) {
    if (!g_retired) return false;
    g_retired->push_back(file);
    return true;
}

// Also false while the closing group runs its saves, as the list can no longer be changed then.
bool FolderSyncGroup::cancelSave(const void* owner) {
    if (!g_saves) return false;
    const auto known = saveOf(owner);
    if (known == g_saves->end()) return false;
    g_saves->erase(known);
    return true;
}

int FolderSyncGroup::lastFlushCount() { return g_lastFlushes; }

}  // namespace engine
