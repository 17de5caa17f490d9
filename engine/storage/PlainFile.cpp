#include "engine/storage/PlainFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    auto fail = [&](const char* what, int error) {
        throw std::runtime_error(std::string("cannot ") + what + " " + file.string() + ": " + std::strerror(error));
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) fail("write", EISDIR);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) fail("create", errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int error = errno;
    const bool flushed = written && std::fflush(f) == 0;
    if (written && !flushed) error = errno;
    // The close reports what the flush did not (an NFS or a full disk deferring the error).
    const bool closed = std::fclose(f) == 0;
    if (written && flushed && !closed) error = errno;
    if (!written || !flushed || !closed) {
        // A cut-off picture must not pass for a good one; devices are left alone.
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        fail("write", error ? error : EIO);
    }
}

}  // namespace engine
