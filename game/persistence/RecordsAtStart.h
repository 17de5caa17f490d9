#pragma once

/// The saved records, read once per run before the first scene, whichever scene that is
/// (the title, or the board straight away): a board started without them would play on
/// the defaults and its first save would write them over the player's progress.
///
/// Temporary files that interrupted writes left behind are removed; progress, scores and
/// the meta data are read; the snapshot of a game in progress is checked; a record that
/// cannot be read is kept aside (BrokenRecordFile) and the game goes on with a new one; a
/// save folder that cannot be written is logged. The player is told of both once
/// (SaveNotice). Nothing here throws.
class RecordsAtStart {
public:
    /// The first call of a run does the work; later calls do nothing.
    static void load();
    /// Back to the start of a run (for tests).
    static void reset();
};
