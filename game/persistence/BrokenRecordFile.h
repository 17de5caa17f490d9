#pragma once
#include <string>

/// A record file that cannot be read is moved out of the way rather than deleted, so that
/// the game can go on without it and the player's file is still there for support. The
/// player is told once (SaveNotice::KEPT_ASIDE).
class BrokenRecordFile {
public:
    /// Renames the file of record `name` and its backup, where they exist, to
    /// name + "_zkgd.bytes[.bak].broken-YYYYMMDD-HHMMSS" (the engine clock's now; "-2", "-3"
    /// … when that name is taken) and writes one error line with `reason`, the new names and
    /// `outcome` (what the game does instead). Never throws: a file that cannot be renamed
    /// is named in the log and left where it is.
    static void setAside(const std::string& name, const std::string& reason, const std::string& outcome);
    /// Renames the one file at `path` in the same way and returns its new name; the player
    /// is told once (SaveNotice). SaveDataError when it cannot be renamed.
    static std::string keepAside(const std::string& path);

    /// The suffix for a file set aside now, ".broken-YYYYMMDD-HHMMSS".
    static std::string suffix();
};
