#include "game/persistence/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/persistence/SaveDataError.h"

namespace {
SaveFileSystem g_real;
SaveFileSystem* g_current = &g_real;

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw SaveDataError(what + " " + fileName(path) + ": " + std::strerror(error));
}
}  // namespace

SaveFileSystem& SaveFileSystem::current() { return *g_current; }
void SaveFileSystem::use(SaveFileSystem* fs) { g_current = fs ? fs : &g_real; }

void SaveFileSystem::writeAtomically(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    std::error_code ignored;  // a folder that cannot be made shows as the open failing
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);

    const std::string tmp = path + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail("cannot create", tmp, errno);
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
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(tmp.c_str());
        fail("cannot replace", path, error);
    }
    // The rename itself reaches the disk only with its folder.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0) fail("written, but cannot open the folder to flush it for", path, errno);
    if (fsync(dfd) != 0) {
        const int error = errno;
        close(dfd);
        fail("written, but cannot flush the folder of", path, error);
    }
    close(dfd);
}

std::optional<std::string> SaveFileSystem::readWhole(const std::string& path, std::size_t maxSize) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot open", path, errno);
    }
    auto abandon = [&](const std::string& what, int error) {
        close(fd);
        fail(what, path, error);
    };
    std::int64_t bytes = 0;
    if (size(fd, bytes) != 0) abandon("cannot read the size of", errno);
    if (bytes < 0 || static_cast<std::uint64_t>(bytes) > maxSize) {
        close(fd);
        throw SaveDataError(fileName(path) + " is too large for a record (" + std::to_string(bytes) + " bytes, " +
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

void SaveFileSystem::remove(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) fail("cannot delete", path, errno);
}

void SaveFileSystem::move(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) fail("cannot rename", from, errno);
}

bool SaveFileSystem::exists(const std::string& path) { return access(path.c_str()) == 0; }

int SaveFileSystem::open(const char* path, int flags, unsigned mode) { return ::open(path, flags, mode); }
long SaveFileSystem::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
long SaveFileSystem::read(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }
int SaveFileSystem::size(int fd, std::int64_t& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    bytes = st.st_size;
    return 0;
}
int SaveFileSystem::fsync(int fd) { return ::fsync(fd); }
int SaveFileSystem::close(int fd) { return ::close(fd); }
int SaveFileSystem::rename(const char* from, const char* to) { return ::rename(from, to); }
int SaveFileSystem::unlink(const char* path) { return ::unlink(path); }
int SaveFileSystem::access(const char* path) { return ::access(path, F_OK); }
