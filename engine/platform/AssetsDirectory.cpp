/*
 * Chooses the folder the app reads its assets from by testing candidates on disk. find() takes the
 * list from candidates() and puts each folder to lacks(), which adds the entries of the folder's
 * own file list to the required ones. The first folder with no complaint is returned; otherwise
 * the complaints are joined into the text of the AssetsError. Callers fill in Search themselves,
 * and executableDirectory() can supply its exeDir.
 */
#include "engine/platform/AssetsDirectory.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <fstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The error code overload reports failure as false, so a build folder that no longer exists simply
// doesn't match instead of throwing.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

/// The entries a folder's file list names (none when it has no list); throws a reason.
std::vector<std::string> listedFiles(const fs::path& dir, const std::string& fileList) {
    std::vector<std::string> out;
    if (fileList.empty()) return out;
    const fs::path list = dir / fileList;
    std::error_code ec;
    // A missing list is no fault: the folder is then judged by Search::required alone.
    if (!fs::exists(list, ec)) return out;
    const auto size = fs::file_size(list, ec);
    if (ec || !fs::is_regular_file(list, ec) || size > AssetsDirectory::kMaxFileListBytes)
        throw std::runtime_error("its " + fileList + " is not a readable list of files");
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    if (in.bad()) throw std::runtime_error("its " + fileList + " cannot be read");
    return out;
}

/// What a candidate lacks ("" when it is complete).
std::string lacks(const fs::path& dir, const AssetsDirectory::Search& s) {
    // Problems with the list are turned into a reason here, so one bad folder doesn't stop find()
    // from trying the next.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fs::exists(dir, ec) ? "not a folder" : "no such folder";
    std::vector<std::string> required = s.required;
    try {
        const std::vector<std::string> listed = listedFiles(dir, s.fileList);
        required.insert(required.end(), listed.begin(), listed.end());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    std::string missing;
    int count = 0;
    for (const std::string& entry : required)
        if (!fs::exists(dir / entry, ec)) {
            // Only the first three names are spelled out, but counting goes on: with a, b, c, d
            // and e missing, the result is "incomplete, lacks a, b, c and 2 more".
            if (count++ < 3) missing += (missing.empty() ? "" : ", ") + entry;
        }
    if (count == 0) return "";
    if (count > 3) missing += " and " + std::to_string(count - 3) + " more";
    return "incomplete, lacks " + missing;
}

}  // namespace

std::vector<std::pair<fs::path, std::string>> AssetsDirectory::candidates(const Search& s) {
    std::vector<std::pair<fs::path, std::string>> out;
    // lexically_normal() resolves the ".." in the text alone: /opt/game/bin with app "x" gives
    // /opt/game/share/x.
    if (s.exeDir) out.emplace_back((*s.exeDir / ".." / "share" / s.app).lexically_normal(), "beside the executable");
    if (s.fromEnv && !s.fromEnv->empty()) out.emplace_back(*s.fromEnv, "from " + s.envName);
    if (s.devDir && s.buildDir && s.exeDir && sameFolder(*s.exeDir, *s.buildDir))
        out.emplace_back(*s.devDir, "development folder");
    return out;
}

fs::path AssetsDirectory::find(const Search& s) {
    std::string tried;
    for (const auto& [dir, origin] : candidates(s)) {
        const std::string why = lacks(dir, s);
        if (why.empty()) return dir;
        tried += (tried.empty() ? "" : "; ") + dir.string() + " (" + origin + ": " + why + ")";
    }
    // An empty text means that candidates() offered no folder, not that one failed.
    if (tried.empty()) tried = "none (the executable's folder is unknown and " + s.envName + " is not set)";
    throw AssetsError("cannot find the game's assets folder; tried " + tried);
}

std::optional<fs::path> AssetsDirectory::executableDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    fs::path dir(base);
    // SDL hands over ownership of the string; the path already has its own copy.
    SDL_free(base);
    return dir.lexically_normal();
}

}  // namespace engine
