/*
 * Holds the one private files directory of the process, normalised when it is set.
 */
#include "game/persistence/AppDataPath.h"

#include <filesystem>
#include <optional>

#include "game/persistence/SaveDataError.h"

namespace {
std::optional<std::string> g_filesDir;
}

std::string AppDataPath::GetInternal() { return GetInternalPersistent(); }

std::string AppDataPath::GetInternalPersistent() {
    if (!g_filesDir) throw SaveDataError("the private files directory has not been set");
    return *g_filesDir;
}

void AppDataPath::setFilesDir(const std::string& dir) {
    if (dir.empty()) throw SaveDataError("the private files directory cannot be empty");
    std::error_code ec;
    // Resolves links and dots even when the tail of the path does not exist yet; on failure the
    // absolute path, then the text as given, is used.
    std::filesystem::path p = std::filesystem::weakly_canonical(dir, ec);
    if (ec) p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    std::string text = p.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    g_filesDir = text;
}

bool AppDataPath::hasFilesDir() { return g_filesDir.has_value(); }
