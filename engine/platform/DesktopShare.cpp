/*
 * Shares by way of the desktop: share() puts the text on the SDL clipboard, has copyImage() store
 * the picture, then builds one message from both outcomes, logs it and calls back before
 * returning. copyImage() asks picturesDirectory() for the folder at each share, so a change of
 * environment or setting takes effect the next time. Failures travel as text in `problem` and end
 * up in the message.
 */
#include "engine/platform/DesktopShare.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// An empty HOME counts as unset, as it would otherwise yield relative paths.
std::optional<fs::path> home() {
    const char* h = std::getenv("HOME");
    if (h && *h) return fs::path(h);
    return std::nullopt;
}

// user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Bilder".
std::optional<fs::path> fromUserDirs() {
    // An empty XDG_CONFIG_HOME falls back to ~/.config, like an unset one.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file;
    if (config && *config) file = fs::path(config) / "user-dirs.dirs";
    else if (auto h = home()) file = *h / ".config" / "user-dirs.dirs";
    else return std::nullopt;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The prefix test comes first and also rejects empty lines, so back() is not called on an
        // empty string.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        // The file is not run through a shell, so a leading $HOME is replaced by hand: with
        // HOME=/home/ann, "$HOME/Bilder" drops its first 5 characters and becomes
        // /home/ann/Bilder.
        if (v.rfind("$HOME", 0) == 0) {
            auto h = home();
            if (!h) return std::nullopt;
            v = h->string() + v.substr(5);
        }
        // Relative values are passed over and the search goes on. Whether the folder exists is
        // left to picturesDirectory().
        if (fs::path(v).is_absolute()) return fs::path(v);
    }
    return std::nullopt;
}

// Local time to the second, without characters that are awkward in file names. Two calls within
// one second give the same text, which copyImage() resolves with a number.
std::string timestamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}
}  // namespace

DesktopShare::DesktopShare(fs::path fallbackDir, std::string namePrefix)
    : fallback_(std::move(fallbackDir)), prefix_(std::move(namePrefix)) {}

fs::path DesktopShare::picturesDirectory() const {
    // A folder set by setPicturesDirectory() wins unchecked; the places below count only if they
    // exist.
    if (pictures_) return *pictures_;
    std::error_code ec;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && fs::path(env).is_absolute() && fs::is_directory(env, ec))
        return env;
    if (auto d = fromUserDirs(); d && fs::is_directory(*d, ec)) return *d;
    if (auto h = home(); h && fs::is_directory(*h / "Pictures", ec)) return *h / "Pictures";
    return fallback_;
}

// Returns the path of the copy, or an empty path with the reason in `problem`; `problem` is left
// alone on success.
fs::path DesktopShare::copyImage(const fs::path& image, std::string& problem) const {
    std::error_code ec;
    if (!fs::is_regular_file(image, ec)) {
        problem = "there is no picture at " + image.string();
        return {};
    }
    const fs::path dir = picturesDirectory();
    // The fallback or a set folder may not exist yet. An error here needs no check of its own,
    // because the copy below then fails and reports it.
    fs::create_directories(dir, ec);
    const std::string stem = prefix_ + "-" + timestamp();
    // copy_file() returning false with no error means the name is taken, so the next number is
    // tried: stem.png, stem-2.png, stem-3.png, up to 999.
    for (int n = 1; n < 1000; ++n) {
        std::string name = stem;
        if (n > 1) name.append("-").append(std::to_string(n));
        name.append(image.extension().string());
        fs::path target = dir / name;
        // skip_existing keeps an earlier share of the same second.
        if (fs::copy_file(image, target, fs::copy_options::skip_existing, ec)) return target;
        if (ec) {
            problem = "cannot copy the picture into " + dir.string() + ": " + ec.message();
            return {};
        }
    }
    problem = "no free picture name in " + dir.string();
    return {};
}

void DesktopShare::share(const std::string& text, const fs::path& image, Done done) {
    ShareResult r;
    // Set whatever the outcome: it says the hand-off is over, while textOnClipboard and imageCopy
    // tell what worked.
    r.completed = true;
    // SDL's clipboard belongs to its video subsystem, so without video the text is only quoted in
    // the message.
    if (!text.empty() && SDL_WasInit(SDL_INIT_VIDEO)) r.textOnClipboard = SDL_SetClipboardText(text.c_str()) == 0;
    std::string problem;
    if (!image.empty()) r.imageCopy = copyImage(image, problem);

    std::string msg = "Shared: ";
    if (r.textOnClipboard) msg += "the text is on the clipboard";
    else if (!text.empty()) msg += "the text could not go on the clipboard (\"" + text + "\")";
    const std::string sep = text.empty() ? "" : "; ";
    if (!r.imageCopy.empty()) msg += sep + "the picture is saved as " + r.imageCopy.string();
    else if (!problem.empty()) msg += sep + problem;
    if (text.empty() && image.empty()) msg += "nothing was given";
    r.message = msg;
    if (problem.empty()) Log::info(msg);
    else Log::warning(msg);
    if (done) done(r);
}

}  // namespace engine
