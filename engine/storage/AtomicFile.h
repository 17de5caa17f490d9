#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

/// A file that cannot be read or written; the message names the file, the step and the
/// system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files, read and written safely, on a few system calls that a test can make fail
/// (disk full, I/O errors) by overriding them.
///
/// writeFile() leaves either the old contents or the new ones whatever happens: it writes
/// a temporary file beside the target, flushes it to the disk, renames it over the target
/// and flushes the folder. The temporary file has a name of its own for every write
/// (target + ".tmp-" + 8 hex digits) and is created exclusively and never through a link,
/// so a link planted in the folder cannot send the bytes elsewhere and two processes
/// writing the same file never spoil each other's writes.
///
/// readFile() opens without blocking and without following a link, and reads only a
/// regular file: a pipe, a device, a folder or a link is an error, not a hang.
class AtomicFile {
public:
    virtual ~AtomicFile() = default;

    /// FileError when the write fails; the old file is untouched then.
    void writeFile(const std::filesystem::path& file, const std::string& bytes);
    /// The whole file, or nothing when it does not exist. FileError when it is not a
    /// regular file, cannot be read, or is larger than `maxSize` (found before anything
    /// is allocated for it).
    std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxSize);
    /// Makes `copy` a second name of the file `file` is now (a hard link), replacing what
    /// `copy` held in one step: the bytes are neither read nor written again, and a later
    /// writeFile() of `file` leaves `copy` as it was. Its folder is flushed as writeFile()
    /// flushes it. False, with nothing changed, when the file system has no hard links or
    /// `file` was replaced meanwhile (the caller writes the copy itself then); FileError
    /// when the link cannot be made.
    bool linkCopy(const std::filesystem::path& file, const std::filesystem::path& copy);
    /// Whether a new file can be made in `dir` (made exclusively and removed at once).
    bool canCreateIn(const std::filesystem::path& dir);
    /// Deletes the temporary files in `dir` that writes interrupted by a crash or a kill
    /// left behind, those not changed for `minAge` (a younger one may be another process's
    /// write in progress). Returns how many went; never throws.
    int removeStaleTemporaries(const std::filesystem::path& dir, std::chrono::seconds minAge);
    /// Whether `name` is the name of a temporary file of writeFile() (or of an older build's
    /// name + ".tmp").
    static bool isTemporaryName(const std::string& name);

protected:
    // The system calls, one to one (errno set on failure).
    virtual int open(const char* path, int flags, unsigned mode);
    virtual long write(int fd, const char* data, std::size_t size);
    virtual long read(int fd, char* data, std::size_t size);
    /// The size of the open file and whether it is a regular file.
    virtual int info(int fd, std::int64_t& bytes, bool& regular);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int link(const char* from, const char* to);

private:
    /// Creates a new temporary file for `file`; its descriptor, and its name in `tmp`.
    int createTemporary(const std::filesystem::path& file, std::string& tmp);
    /// Links `file` under a new temporary name for `name`, given in `tmp`; 0, or the error.
    int linkTemporary(const std::filesystem::path& file, const std::filesystem::path& name, std::string& tmp);
    /// Flushes the folder of `file` now, or at the end of the open FolderSyncGroup.
    void flushFolderOf(const std::filesystem::path& file);
};

/// writeFile() and readFile() of the real system, for files of up to 1 MiB.
void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes);
/// The whole file; FileError when it cannot be read (or is not there).
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace engine
