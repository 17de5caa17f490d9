#pragma once
#include <string>

/// A record file that cannot be read is moved out of the way rather than deleted, so that
/// the game can go on without it and the player's file is still there for support.
class BrokenRecordFile {
public:
    /// Renames the file of record `name` and its backup, where they exist, to
    /// name + "_zkgd.bytes[.bak].broken-YYYYMMDD-HHMMSS" (the engine clock's now; "-2", "-3"
    /// … when that name is taken) and writes one error line with `reason`, the new names and
    /// `outcome` (what the game does instead). Never throws: a file that cannot be renamed
    /// is named in the log and left where it is.
    static void setAside(const std::string& name, const std::string& reason, const std::string& outcome);

    /// The suffix for a file set aside now, ".broken-YYYYMMDD-HHMMSS".
    static std::string suffix();
};
