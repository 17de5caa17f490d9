/*
 * Saves, checks and restores the one game in progress, held in the static resumeData. Both load
 * and hasSaved read the file through readUsable, which accepts a snapshot only if whyNotUsable
 * finds no objection and otherwise has the file set aside. Two flags steer this: saved lets
 * hasSaved answer without reading, and ended, set by clear and lifted by a successful save, blocks
 * any restore.
 */
#include "game/persistence/ResumeManager.h"

#include <optional>

#include "game/persistence/BrokenRecordFile.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/localSave.h"

namespace {
constexpr const char* Outcome = "a new game starts";

// The stored snapshot when it can be restored; otherwise it has been set aside.
std::optional<ResumeData> readUsable() {
    // Filled by either failure, an unreadable file or an unsuitable snapshot, so both end in the
    // same setAside call.
    std::string why;
    try {
        ResumeData snapshot = localSave::loadEncrypt<ResumeData>(ResumeManager::name);
        why = ResumeManager::whyNotUsable(snapshot);
        if (why.empty()) return snapshot;
        why = ResumeManager::name + "_zkgd.bytes is not a game on this board: " + why;
    } catch (const SaveDataError& e) {
        why = e.what();
    }
    BrokenRecordFile::setAside(ResumeManager::name, why, Outcome);
    return std::nullopt;
}
}  // namespace

// Returns the first objection found.
std::string ResumeManager::whyNotUsable(const ResumeData& snapshot) {
    auto outside = [](const char* what, int value, int low, int high) {
        return value < low || value > high ? std::string("the ") + what + " " + std::to_string(value) + " is outside " +
                                                 std::to_string(low) + " … " + std::to_string(high)
                                           : std::string();
    };
    // A value in range yields an empty text: level 19 passes, level 20 gives "the cat level 20 is
    // outside 0 … 19".
    for (const std::string& why :
         {outside("score", snapshot.score, 0, MAX_SCORE), outside("erase count", snapshot.eraseStock, 0, MAX_SCORE),
          outside("cat level", snapshot.curLevel, 0, ProgressManager::MAX_CAT_LEVEL),
          outside("starting cat level", snapshot.initialLevel, 0, ProgressManager::MAX_CAT_LEVEL)})
        if (!why.empty()) return why;
    if (snapshot.squareItems.size() != SQUARE_COUNT)
        return std::to_string(snapshot.squareItems.size()) + " squares instead of " + std::to_string(SQUARE_COUNT);
    for (std::size_t i = 0; i < snapshot.squareItems.size(); ++i) {
        const SquareItem& s = snapshot.squareItems[i];
        if (s.state < 0 || s.state >= SQUARE_STATE_COUNT)
            return "square " + std::to_string(i) + " has the state " + std::to_string(s.state);
        // Both ends are allowed, so -1 and 20 pass.
        if (s.type < -1 || s.type > CHARA_COUNT)
            return "square " + std::to_string(i) + " holds the chip type " + std::to_string(s.type);
    }
    if (snapshot.blockItems.size() > SLOT_COUNT)
        return std::to_string(snapshot.blockItems.size()) + " pieces for " + std::to_string(SLOT_COUNT) + " slots";
    bool used[SLOT_COUNT] = {};
    for (const BlockItem& b : snapshot.blockItems) {
        // Must come before used is indexed with the slot.
        if (b.slot < 0 || b.slot >= SLOT_COUNT) return "a piece in slot " + std::to_string(b.slot);
        if (used[b.slot]) return "two pieces in slot " + std::to_string(b.slot);
        used[b.slot] = true;
        if (b.patternID < 0 || b.patternID >= PATTERN_COUNT) return "a piece of shape " + std::to_string(b.patternID);
    }
    return {};
}

void ResumeManager::save() {
    localSave::saveEncrypt(resumeData, name);
    // Reached only if the write succeeded; after a failed one an ended game stays ended.
    ended = false;
}

bool ResumeManager::load() {
    saved = false;
    if (ended || !localSave::hasFile(name)) return false;
    std::optional<ResumeData> snapshot = readUsable();
    if (!snapshot) return false;
    // Replaced only after all checks, so a failed load leaves the old data.
    resumeData = std::move(*snapshot);
    saved = true;
    return true;
}

bool ResumeManager::hasSaved() {
    if (saved) return true;
    // Leaves saved unchanged, so a later load reads the file again.
    return !ended && localSave::hasFile(name) && readUsable().has_value();
}

void ResumeManager::clear() {
    // Only the lists are emptied; score, levels and flags keep their values.
    resumeData.openedCats.clear();
    resumeData.squareItems.clear();
    resumeData.blockItems.clear();
    saved = false;
    // Even when the file cannot be deleted, this run never restores the game again.
    ended = true;
    // Last because it can throw, and the flags must already be set by then.
    localSave::deleteData(name);
}
