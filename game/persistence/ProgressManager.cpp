/*
 * Keeps the player's progress in memory and moves it to and from its encrypted record. The setters
 * change only progressData, so nothing lasts until save is called. Cats are held as bits of two
 * masks, one for collected cats and one for detail pages read, and the queries combine these
 * masks.
 */
#include "game/persistence/ProgressManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

#include "game/persistence/localSave.h"

namespace {
// The width of the masks; shifting by 32 or more would be undefined.
constexpr int CatBits = 32;

// The bit of a cat, or 0 for an ID that has none (rather than wrapping round to another cat).
std::uint32_t catBit(int id) { return id >= 1 && id <= CatBits ? 1u << (id - 1) : 0u; }
}  // namespace

int ProgressManager::getCatLevel() { return progressData.catLevel; }
void ProgressManager::setCatLevel(int level) { progressData.catLevel = level; }

// An ID outside 1 to 32 has an empty mask, so it reads as not opened, and setting it changes
// nothing.
bool ProgressManager::isCatOpened(int id) { return (progressData.catsOpened & catBit(id)) != 0; }
void ProgressManager::setCatOpened(int id) { progressData.catsOpened |= catBit(id); }

bool ProgressManager::isThereCatNotOpened() {
    const ProgressData& d = progressData;
    // Fresh progress has no cat to miss yet.
    if (d.catLevel <= 0 && d.catsOpened == 0) return false;
    // Cats 1 … (catLevel mod 32) + 1; a negative level counts as its low five bits.
    const unsigned last = static_cast<unsigned>(d.catLevel) & 31u;
    // Level 4 checks bits 0 to 4, which are cats 1 to 5; level 33 wraps to 1 and checks cats 1 and
    // 2.
    for (unsigned bit = 0; bit <= last; ++bit)
        if ((d.catsOpened & (1u << bit)) == 0) return true;
    return false;
}

bool ProgressManager::hasCatsInfoRead(int id) { return (progressData.catsInfoRead & catBit(id)) != 0; }
void ProgressManager::setCatsInfoRead(int id) { progressData.catsInfoRead |= catBit(id); }

bool ProgressManager::isThereUnreadCat() {
    for (unsigned bit = 0; bit <= 30; ++bit) {
        const std::uint32_t mask = 1u << bit;
        // With cats 1 to 3 opened (binary 111) and 1 and 2 read (011), bit 2 matches, so cat 3 is
        // unread.
        if ((progressData.catsOpened & mask) != 0 && (progressData.catsInfoRead & mask) == 0) return true;
    }
    return false;
}

bool ProgressManager::hasHelpSeen() { return progressData.helpHasSeen; }
void ProgressManager::setHelpHasSeen(bool value) { progressData.helpHasSeen = value; }

int ProgressManager::getItemChangeCount() { return progressData.itemChangeCount; }
void ProgressManager::setItemChangeCount(int value) { progressData.itemChangeCount = value; }
void ProgressManager::consumeItemChange() {
    // A count of zero or less stays as it is.
    if (progressData.itemChangeCount > 0) --progressData.itemChangeCount;
}

int ProgressManager::getGamesPlayed() { return progressData.gamesPlayed; }
void ProgressManager::addGamesPlayed() {
    // Stops at the largest value, as signed overflow is undefined; the event is still raised then.
    if (progressData.gamesPlayed < std::numeric_limits<std::int32_t>::max()) ++progressData.gamesPlayed;
    OnStartGame.invoke(progressData.gamesPlayed);
}

bool ProgressManager::getHasItemChangeUsed() { return progressData.hasItemChangeUsed; }
void ProgressManager::setHasItemChangeUsed(bool value) { progressData.hasItemChangeUsed = value; }
bool ProgressManager::getHasCompleteDialogSeen() { return progressData.hasCompleteDialogSeen; }
void ProgressManager::setHasCompleteDialogSeen(bool value) { progressData.hasCompleteDialogSeen = value; }

void ProgressManager::save() { localSave::saveEncrypt(progressData, name); }

void ProgressManager::load() {
    // Without a record the progress in memory is left untouched, not reset.
    if (!localSave::hasFile(name)) return;
    // Read into a local first, so a load that throws leaves the current progress intact.
    ProgressData stored = localSave::loadEncrypt<ProgressData>(name);
    const int level = std::clamp(stored.catLevel, 0, MAX_CAT_LEVEL);
    if (level != stored.catLevel) {
        engine::Log::warning("progress_data_zkgd.bytes holds the cat level " + std::to_string(stored.catLevel) +
                             ", played as level " + std::to_string(level));
        // Corrects only the loaded copy; the file keeps the old level until the next save.
        stored.catLevel = level;
    }
    progressData = stored;
}

void ProgressManager::clear() {
    // Memory is reset along with the record, otherwise the next save would write the old progress
    // back.
    progressData = ProgressData();
    localSave::deleteData(name);
}
