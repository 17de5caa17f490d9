#pragma once
#include <string>

#include "game/persistence/ResumeData.h"

/// The snapshot of the game in progress, written when the app is paused during a game or
/// the player goes home from the pause menu. The board restores it when the game scene
/// starts again; it stays on disk until a newer snapshot replaces it or the game ends (game
/// over, restart), so a kill before the next pause still finds the game.
///
/// A snapshot that cannot be read, or that is not a snapshot of our board (not 100
/// squares, a cat or shape that does not exist, a fourth piece or a slot used twice, a
/// score, erase count or cat level out of range), is
/// no saved game: it is logged, its file is moved aside (BrokenRecordFile) and a new game
/// starts, instead of the same broken file being met at every start.
class ResumeManager {
public:
    static constexpr int SQUARE_COUNT = 100;
    static constexpr int SLOT_COUNT = 3;
    static constexpr int PATTERN_COUNT = 23;
    static constexpr int CHARA_COUNT = 20;
    /// Square states: empty, chip, waiting to be erased.
    static constexpr int SQUARE_STATE_COUNT = 3;
    /// No game comes near this score (nor erases this many lines); a snapshot beyond it is
    /// not one of ours, and sums up to it stay far from the int32 limit.
    static constexpr int MAX_SCORE = 999'999'999;

    static inline const std::string name = "resume_data";
    static inline ResumeData resumeData{};
    /// A snapshot was loaded from the file and not cleared since.
    static inline bool saved = false;
    /// The game of the stored snapshot ended in this run (cleared, and not saved since):
    /// it is not restored again, even if its file could not be deleted.
    static inline bool ended = false;

    /// Writes resumeData; SaveDataError when it cannot be written.
    static void save();
    /// Replaces resumeData by the stored snapshot and returns true; false (resumeData
    /// unchanged, saved false) when there is none or it cannot be used.
    static bool load();
    /// True once loaded, otherwise whether a usable snapshot is stored (it is read to
    /// know; an unusable one is set aside here already, so the board starts a new game).
    static bool hasSaved();
    /// Empties the three lists in memory, deletes the file, saved = false. The memory is
    /// cleared first, and the game is not restored again in this run; a file that cannot
    /// be deleted is a SaveDataError.
    static void clear();

    /// Why `snapshot` cannot be restored on our board, or "" when it can.
    static std::string whyNotUsable(const ResumeData& snapshot);
};
