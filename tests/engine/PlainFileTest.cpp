/*
 * Checks that writing a whole file either succeeds or throws an error with the path and the
 * system's reason. Each case makes the write fail in a different way: at opening, on a full
 * device, or part-way through under a lowered size limit. Afterwards the cut-off file must be
 * gone, while a device that failed must still be there.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/PlainFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string contents(const fs::path& f) {
    std::ostringstream s;
    s << std::ifstream(f, std::ios::binary).rdbuf();
    return s.str();
}

/// Files may grow to `bytes` while it lives: a disk that fills up part-way through a write.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with "File too
        // large" instead, so this has to come before the limit is lowered.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; keeping the hard one lets the destructor raise the soft
        // limit again without special rights.
        rlimit small{bytes, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};
}  // namespace

TEST(PlainFile, EveryFailedWriteNamesTheFileAndLeavesNoPartOfIt) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-plain-" + std::to_string(::getpid()));
    fs::create_directories(dir / "taken");
    writeWholeFile(dir / "ok.json", "{}\n");
    EXPECT_EQ(contents(dir / "ok.json"), "{}\n");

    // 1 MiB, far more than the 4096 bytes the last case allows.
    const std::string big(1 << 20, 'x');
    struct Case {
        fs::path file;
        const char* reason;
        rlim_t limit;
    } cases[] = {
        {dir / "taken", "Is a directory", RLIM_INFINITY},
        {dir / "missing" / "a.png", "No such file or directory", RLIM_INFINITY},
        {"/dev/full", "No space left on device", RLIM_INFINITY},
        {dir / "cut.png", "File too large", 4096},
    };
    for (const Case& c : cases) {
        std::string message;
        {
            // The limit holds for the whole process, so it is lifted again before the checks
            // below.
            FileSizeLimit limit(c.limit);
            try {
                writeWholeFile(c.file, big);
            } catch (const std::runtime_error& e) {
                message = e.what();
            }
        }
        // If nothing was thrown the message is still empty, and this fails.
        EXPECT_NE(message.find(c.file.string()), std::string::npos) << "names the file: " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(dir / "cut.png")) << "a cut-off file does not pass for a good one";
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";
    fs::remove_all(dir);
}
