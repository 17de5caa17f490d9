#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/storage/FolderSyncGroup.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* TempMark = ".tmp-";
constexpr std::size_t TempDigits = 8;

std::string nameOf(const fs::path& p) { return p.filename().string(); }

[[noreturn]] void fail(const std::string& what, const fs::path& p, int error) {
    throw FileError(what + " " + nameOf(p) + ": " + std::strerror(error));
}

std::string randomDigits() {
    static std::random_device device;
    char text[TempDigits + 1];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(device()));
    return text;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
}  // namespace

bool AtomicFile::isTemporaryName(const std::string& name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
    const std::size_t mark = std::strlen(TempMark);
    if (name.size() <= mark + TempDigits) return false;
    const std::size_t at = name.size() - TempDigits - mark;
    if (name.compare(at, mark, TempMark) != 0) return false;
    for (std::size_t i = at + mark; i < name.size(); ++i)
        if (!isHex(name[i])) return false;
    return true;
}

int AtomicFile::createTemporary(const fs::path& file, std::string& tmp) {
    // O_EXCL with O_NOFOLLOW: never an existing file, never through a link. A name that is
    // taken (another write's, or something planted) is simply not ours: try another.
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = file.string() + TempMark + randomDigits();
        const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) break;
    }
    fail("cannot create", tmp, error);
}

void AtomicFile::writeFile(const fs::path& file, const std::string& bytes) {
    std::error_code ignored;  // a folder that cannot be made shows as the create failing
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

    std::string tmp;
    const int fd = createTemporary(file, tmp);
    auto abandon = [&](const char* what, int error) {
        close(fd);
        unlink(tmp.c_str());
        fail(what, tmp, error);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const long n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot write", errno);
        if (n == 0) abandon("cannot write", EIO);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) abandon("cannot flush", errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(tmp.c_str());
        fail("cannot close", tmp, error);
    }
    if (rename(tmp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(tmp.c_str());
        fail("cannot replace", file, error);
    }
    flushFolderOf(file);
}

void AtomicFile::flushFolderOf(const fs::path& file) {
    // A rename reaches the disk only with its folder (once for a group of files).
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (FolderSyncGroup::defer(dir)) return;
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0) fail("written, but cannot open the folder to flush it for", file, errno);
    if (fsync(dfd) != 0) {
        const int error = errno;
        close(dfd);
        fail("written, but cannot flush the folder of", file, error);
    }
    close(dfd);
}

int AtomicFile::linkTemporary(const fs::path& file, const fs::path& name, std::string& tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = name.string() + TempMark + randomDigits();
        if (link(file.c_str(), tmp.c_str()) == 0) return 0;
        if (errno != EEXIST) break;
    }
    return errno;
}

bool AtomicFile::linkCopy(const fs::path& file, const fs::path& copy) {
    // The link gets a temporary name first, then replaces `copy` in one rename: whatever
    // fails, `copy` holds its old file or the new one.
    std::string tmp;
    switch (const int error = linkTemporary(file, copy, tmp)) {
        case 0: break;
        case EPERM: case EXDEV: case EMLINK: case ENOSYS: case EOPNOTSUPP:
            return false;  // no hard links here (a FAT card, some network shares)
        case ENOENT:
            return false;  // `file` was replaced meanwhile (another run of the game saving it)
        default: fail("cannot link", copy, error);
    }
    // Inside a group, the file `copy` names now keeps a temporary name of its own, so that
    // the rename frees nothing; it is deleted after the group (a missing `copy` is fine).
    std::string retired;
    const bool retiring = FolderSyncGroup::active() && linkTemporary(copy, copy, retired) == 0;
    if (rename(tmp.c_str(), copy.c_str()) != 0) {
        const int error = errno;
        unlink(tmp.c_str());
        if (retiring) unlink(retired.c_str());
        fail("cannot replace", copy, error);
    }
    if (retiring && !FolderSyncGroup::retire(retired)) unlink(retired.c_str());
    flushFolderOf(copy);
    return true;
}

std::optional<std::string> AtomicFile::readFile(const fs::path& file, std::size_t maxSize) {
    // Without blocking: a pipe with no writer would otherwise hold the open for ever.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) throw FileError(nameOf(file) + " is a link, not a regular file");
        fail("cannot open", file, errno);
    }
    auto abandon = [&](const std::string& what, int error) {
        close(fd);
        fail(what, file, error);
    };
    std::int64_t bytes = 0;
    bool regular = false;
    if (info(fd, bytes, regular) != 0) abandon("cannot read the size of", errno);
    if (!regular) {
        close(fd);
        throw FileError(nameOf(file) + " is not a regular file");
    }
    if (bytes < 0 || static_cast<std::uint64_t>(bytes) > maxSize) {
        close(fd);
        throw FileError(nameOf(file) + " is too large for a record (" + std::to_string(bytes) + " bytes, " +
                        std::to_string(maxSize) + " at most)");
    }
    std::string data(static_cast<std::size_t>(bytes), '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        const long n = read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot read", errno);
        if (n == 0) break;  // shorter than its size said: what is there is what we have
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    close(fd);
    return data;
}

bool AtomicFile::canCreateIn(const fs::path& dir) {
    std::string tmp;
    try {
        const int fd = createTemporary(dir / "write-check", tmp);
        close(fd);
    } catch (const FileError&) {
        return false;
    }
    unlink(tmp.c_str());
    return true;
}

int AtomicFile::removeStaleTemporaries(const fs::path& dir, std::chrono::seconds minAge) {
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(nameOf(it->path()))) continue;
        std::error_code timeError;
        // The link itself, not what it points at.
        const auto changed = fs::symlink_status(it->path(), timeError).type() == fs::file_type::symlink
                                 ? now - minAge
                                 : fs::last_write_time(it->path(), timeError);
        if (timeError || now - changed < minAge) continue;
        if (unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

int AtomicFile::open(const char* path, int flags, unsigned mode) { return ::open(path, flags, mode); }
long AtomicFile::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
long AtomicFile::read(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }
int AtomicFile::info(int fd, std::int64_t& bytes, bool& regular) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    bytes = st.st_size;
    regular = S_ISREG(st.st_mode);
    return 0;
}
int AtomicFile::fsync(int fd) { return ::fsync(fd); }
int AtomicFile::close(int fd) { return ::close(fd); }
int AtomicFile::rename(const char* from, const char* to) { return ::rename(from, to); }
int AtomicFile::unlink(const char* path) { return ::unlink(path); }
int AtomicFile::link(const char* from, const char* to) { return ::link(from, to); }

void writeFileAtomically(const fs::path& file, const std::string& bytes) {
    AtomicFile real;
    real.writeFile(file, bytes);
}

std::string readWholeFile(const fs::path& file) {
    AtomicFile real;
    std::optional<std::string> data = real.readFile(file, 1 << 20);
    if (!data) throw FileError("cannot open " + nameOf(file) + ": " + std::strerror(ENOENT));
    return std::move(*data);
}

}  // namespace engine
