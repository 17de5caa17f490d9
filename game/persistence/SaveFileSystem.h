#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

/// The file operations behind the record files, built on a few system calls that a
/// test can make fail (disk full, I/O errors) by overriding them.
///
/// writeAtomically() leaves either the old file or the new one whatever happens: it
/// writes a temporary file beside the target, flushes it to the disk, renames it over
/// the target and flushes the folder. Failures throw SaveDataError naming the file, the
/// step and the system's reason.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    /// The one in use: the real system unless a test installed another.
    static SaveFileSystem& current();
    /// Installs `fs` (not owned); nullptr brings back the real system.
    static void use(SaveFileSystem* fs);

    void writeAtomically(const std::string& path, const std::string& bytes);
    /// The whole file, or nothing when it does not exist. A file larger than `maxSize`
    /// is an error, found before anything is allocated for it.
    std::optional<std::string> readWhole(const std::string& path, std::size_t maxSize);
    /// Deletes the file; a missing file is fine.
    void remove(const std::string& path);
    /// Renames `from` to `to` (which must not exist yet).
    void move(const std::string& from, const std::string& to);
    bool exists(const std::string& path);

protected:
    // The system calls, one to one (errno set on failure).
    virtual int open(const char* path, int flags, unsigned mode);
    virtual long write(int fd, const char* data, std::size_t size);
    virtual long read(int fd, char* data, std::size_t size);
    virtual int size(int fd, std::int64_t& bytes);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int access(const char* path);
};
