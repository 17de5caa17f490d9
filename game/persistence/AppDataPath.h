#pragma once
#include <string>

/// The application's private files directory, where the record files live. The app
/// sets it once at start (from --data-dir or the platform's files directory) before
/// any record is read or written.
class AppDataPath {
public:
    static std::string GetInternal();
    /// The directory as set, without a trailing separator; SaveDataError when it was never set.
    static std::string GetInternalPersistent();

    static void setFilesDir(const std::string& dir);
    static bool hasFilesDir();
};
