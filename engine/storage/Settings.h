#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Persistent key/value settings (int and string), kept in one file of the private
/// files directory and written atomically on every change. Without a file they live
/// in memory only.
class Settings {
public:
    Settings() = default;
    /// Reads `file` if it exists; a damaged file is logged and replaced by empty settings.
    explicit Settings(std::filesystem::path file);

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    void save() const;

    std::optional<std::filesystem::path> file_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

}  // namespace engine
