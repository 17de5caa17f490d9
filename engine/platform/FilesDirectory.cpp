/*
 * Works out where the app's own files go and creates that directory when it is first asked for.
 * path() takes the override or else defaultPath(), makes the folder and remembers it in made_, so
 * later calls touch neither the disk nor the environment.
 */
#include "engine/platform/FilesDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;

void FilesDirectory::setOverride(fs::path dir) {
    override_ = std::move(dir);
    // Forgetting the remembered folder makes the next path() create the new one. References
    // returned by path() earlier are no longer valid after this.
    made_.reset();
}

fs::path FilesDirectory::defaultPath() const {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) return fs::path(data) / app_;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME, the user database is asked for the home of the real user id.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) throw std::runtime_error("there is no home directory for the files of " + app_);
    return fs::path(home) / ".local" / "share" / app_;
}

const fs::path& FilesDirectory::path() {
    if (made_) return *made_;
    fs::path dir = override_ ? *override_ : defaultPath();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw std::runtime_error("cannot make the files directory " + dir.string() + ": " +
                                 (ec ? ec.message() : "something else is in its place"));
    // Stored only after success, so a call that threw leaves nothing behind and the next one tries
    // again.
    made_ = std::move(dir);
    return *made_;
}

}  // namespace engine
