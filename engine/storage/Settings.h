#pragma once
#include <filesystem>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Persistent key/value settings (int and string), kept in one file of the private
/// files directory and written atomically on every change; inside a FolderSyncGroup
/// (the app going to the background) once, at the group's end. Without a file they live
/// in memory only.
class Settings {
public:
    Settings() = default;
    /// Writes a change still left to an open FolderSyncGroup.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    /// Settings files are a few hundred bytes; a larger one than this is taken as damaged.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    /// Reads `file` if it exists. A value that is not a whole number in the range of int
    /// (or not a string) is logged with its key and left out; a file that is not JSON is
    /// logged as damaged and replaced by empty settings on the next change. A file that
    /// cannot be read at all (no permission, not a file) is logged and left untouched:
    /// the settings then live in memory for this run.
    explicit Settings(std::filesystem::path file);

    int getInt(const std::string& key, int defaultValue = 0) const;
    /// The value when it lies within [lo, hi]; otherwise (logged) `defaultValue`, as if missing.
    int getInt(const std::string& key, int defaultValue, int lo, int hi) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    void save() const;
    void write() const;

    std::optional<std::filesystem::path> file_;
    bool saves_ = true;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

}  // namespace engine
