#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/storage/AtomicFile.h"

/// The file operations behind the record files: the engine's safe whole-file reads and
/// atomic writes (engine::AtomicFile, whose system calls a test can make fail by
/// overriding them), with every failure a SaveDataError naming the file, the step and
/// the system's reason.
class SaveFileSystem : public engine::AtomicFile {
public:
    /// The one in use: the real system unless a test installed another.
    static SaveFileSystem& current();
    /// Installs `fs` (not owned); nullptr brings back the real system.
    static void use(SaveFileSystem* fs);

    void writeAtomically(const std::string& path, const std::string& bytes);
    /// Makes `copy` a second name of the file at `path` (engine::AtomicFile::linkCopy); false
    /// when the file system has no hard links.
    bool linkCopy(const std::string& path, const std::string& copy);
    /// The whole file, or nothing when it does not exist. A file that is not a regular
    /// file, or is larger than `maxSize`, is an error, found before anything is allocated.
    std::optional<std::string> readWhole(const std::string& path, std::size_t maxSize);
    /// Deletes the file; a missing file is fine.
    void remove(const std::string& path);
    /// Renames `from` to `to` (which must not exist yet).
    void move(const std::string& from, const std::string& to);
    bool exists(const std::string& path);

protected:
    virtual int access(const char* path);
};
