/*
 * Puts the engine's file calls behind one replaceable object and turns their failures into
 * SaveDataError. Whole-file reads, writes and links go to AtomicFile, whose FileError is rethrown
 * with its own text; deleting, renaming and the existence test make the system call here, and the
 * first two report errno through fail(). Callers get the object from current(), which use() can
 * switch.
 */
#include "game/persistence/SaveFileSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/persistence/SaveDataError.h"

namespace {
SaveFileSystem g_real;
SaveFileSystem* g_current = &g_real;

// Names only the last path component, so the folder stays out of the message.
[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw SaveDataError(what + " " + std::filesystem::path(path).filename().string() + ": " + std::strerror(error));
}
}  // namespace

SaveFileSystem& SaveFileSystem::current() { return *g_current; }
void SaveFileSystem::use(SaveFileSystem* fs) { g_current = fs ? fs : &g_real; }

void SaveFileSystem::writeAtomically(const std::string& path, const std::string& bytes) {
    try {
        writeFile(path, bytes);
    } catch (const engine::FileError& e) {
        throw SaveDataError(e.what());
    }
}

bool SaveFileSystem::linkCopy(const std::string& path, const std::string& copy) {
    try {
        return AtomicFile::linkCopy(path, copy);
    } catch (const engine::FileError& e) {
        throw SaveDataError(e.what());
    }
}

std::optional<std::string> SaveFileSystem::readWhole(const std::string& path, std::size_t maxSize) {
    try {
        return readFile(path, maxSize);
    } catch (const engine::FileError& e) {
        throw SaveDataError(e.what());
    }
}

void SaveFileSystem::remove(const std::string& path) {
    // A file already gone (ENOENT) counts as deleted, so localSave::deleteData() can remove a
    // backup that was never made.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) fail("cannot delete", path, errno);
}

void SaveFileSystem::move(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) fail("cannot rename", from, errno);
}

bool SaveFileSystem::exists(const std::string& path) { return access(path.c_str()) == 0; }

int SaveFileSystem::access(const char* path) { return ::access(path, F_OK); }
