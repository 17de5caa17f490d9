#include "engine/storage/FolderSyncGroup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local FolderSyncGroup* g_open = nullptr;
thread_local std::vector<std::filesystem::path>* g_folders = nullptr;
thread_local int g_lastFlushes = 0;
}  // namespace

FolderSyncGroup::FolderSyncGroup() : outer_(g_open) {
    if (!outer_) {
        g_open = this;
        g_folders = &folders_;
    }
}

FolderSyncGroup::~FolderSyncGroup() {
    if (outer_) return;
    g_open = nullptr;
    g_folders = nullptr;
    g_lastFlushes = 0;
    for (const auto& folder : folders_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            Log::error("files were written, but their folder " + folder.string() + " cannot be flushed: " +
                       std::strerror(errno));
        else ++g_lastFlushes;
        if (fd >= 0) ::close(fd);
    }
}

bool FolderSyncGroup::defer(const std::filesystem::path& folder) {
    if (!g_folders) return false;
    if (std::find(g_folders->begin(), g_folders->end(), folder) == g_folders->end()) g_folders->push_back(folder);
    return true;
}

int FolderSyncGroup::lastFlushCount() { return g_lastFlushes; }

}  // namespace engine
