#pragma once
#include <string>

/// What the player must be told once about the saved games: a save that could not be read
/// was kept aside, or progress cannot be saved. The record code raises them where it finds
/// out; the title shows what is pending, once per run.
class SaveNotice {
public:
    enum class Kind { KEPT_ASIDE = 0, CANNOT_SAVE = 1 };

    static void raise(Kind kind);
    /// The text of every notice raised and not shown yet ("" when none); they count as shown.
    static std::string take();
    /// Whether `kind` was raised in this run (shown or not).
    static bool wasRaised(Kind kind);
    /// Back to the start of a run (for tests).
    static void reset();

    static inline const std::string KEPT_ASIDE_TEXT = "A saved game could not be read. It was kept aside and a new one started.";
    static inline const std::string CANNOT_SAVE_TEXT = "Progress cannot be saved: the save folder cannot be written.";
};
