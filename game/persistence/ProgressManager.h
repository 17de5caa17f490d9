#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/persistence/ProgressData.h"

/// The player's lasting progress: cat level, collected cats and read detail pages,
/// exchange items, games played and what the player has already been shown. Changes
/// stay in memory until save().
class ProgressManager {
public:
    static constexpr std::int32_t CURRENT_VERSION = 1;
    /// The highest cat level: at level L cats 1 … L + 1 of the 20 are available.
    static constexpr std::int32_t MAX_CAT_LEVEL = 19;
    static inline const std::string name = "progress_data";
    static inline ProgressData progressData{};
    /// True while a tutorial runs that the title's first-game prompt started.
    static inline bool isHelpBeforeGame = false;
    /// Raised by addGamesPlayed() with the new count.
    static inline engine::Event<int> OnStartGame;

    static int getCatLevel();
    static void setCatLevel(int level);
    /// Cat IDs 1 … 32 have a bit; any other ID reads as not opened and cannot be set.
    static bool isCatOpened(int id);
    static void setCatOpened(int id);
    /// Is some cat of 1 … catLevel + 1 not collected yet (false at level 0 with nothing collected)?
    static bool isThereCatNotOpened();
    static bool hasCatsInfoRead(int id);
    static void setCatsInfoRead(int id);
    /// Is some collected cat of 1 … 31 not yet read?
    static bool isThereUnreadCat();
    static bool hasHelpSeen();
    static void setHelpHasSeen(bool value);
    static int getItemChangeCount();
    static void setItemChangeCount(int value);
    static void consumeItemChange();
    static int getGamesPlayed();
    static void addGamesPlayed();
    static bool getHasItemChangeUsed();
    static void setHasItemChangeUsed(bool value);
    static bool getHasCompleteDialogSeen();
    static void setHasCompleteDialogSeen(bool value);

    static void save();
    /// Replaces the record by the stored one when there is one, its cat level brought into
    /// 0 … MAX_CAT_LEVEL (logged); SaveDataError (record unchanged) when it cannot be read.
    static void load();
    static void clear();
};
