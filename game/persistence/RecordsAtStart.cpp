#include "game/persistence/RecordsAtStart.h"

#include <chrono>
#include <functional>

#include "engine/core/Log.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/BrokenRecordFile.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/ScoreManager.h"

namespace {
bool g_loaded = false;

/// Older than this, a temporary file is no write in progress of another run.
constexpr std::chrono::seconds StaleAfter{60};

void loadOrSetAside(const std::string& name, const std::function<void()>& load, const char* outcome) {
    try {
        load();
    } catch (const SaveDataError& e) {
        BrokenRecordFile::setAside(name, e.what(), outcome);
    }
}
}  // namespace

void RecordsAtStart::load() {
    if (g_loaded) return;
    g_loaded = true;
    std::string dir;
    try {
        dir = AppDataPath::GetInternal();
    } catch (const SaveDataError& e) {
        engine::Log::error(std::string("no saved records: ") + e.what());
        return;
    }
    auto& fs = SaveFileSystem::current();
    if (const int removed = fs.removeStaleTemporaries(dir, StaleAfter))
        engine::Log::info(std::to_string(removed) + " temporary files of interrupted saves removed");

    loadOrSetAside(ProgressManager::name, ProgressManager::load, "progress starts from the beginning");
    loadOrSetAside(ScoreManager::name, ScoreManager::load, "the scores start empty");
    SaveManager::Meta();          // sets an unreadable record aside itself
    SaveManager::instance();      // saves the records at every pause, from the first scene on
    ResumeManager::hasSaved();    // sets an unusable snapshot aside itself

    if (!fs.canCreateIn(dir)) {
        engine::Log::error("the save folder cannot be written: progress will not be kept");
        SaveNotice::raise(SaveNotice::Kind::CANNOT_SAVE);
    }
}

void RecordsAtStart::reset() { g_loaded = false; }
