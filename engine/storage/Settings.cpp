#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(*file_, ec)) return;
    try {
        auto data = nlohmann::json::parse(readWholeFile(*file_));
        std::map<std::string, int> ints;
        std::map<std::string, std::string> strings;
        for (auto& [k, v] : data.at("int").items()) ints[k] = v.get<int>();
        for (auto& [k, v] : data.at("string").items()) strings[k] = v.get<std::string>();
        ints_ = std::move(ints);
        strings_ = std::move(strings);
    } catch (const std::exception& e) {
        Log::error("the settings file " + file_->filename().string() + " is damaged (" + e.what() +
                   "); starting with empty settings");
        ints_.clear();
        strings_.clear();
    }
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    strings_.erase(key);
    ints_[key] = value;
    save();
}

void Settings::setString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    strings_[key] = value;
    save();
}

bool Settings::hasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }

void Settings::deleteKey(const std::string& key) {
    if (ints_.erase(key) + strings_.erase(key)) save();
}

void Settings::deleteAll() {
    ints_.clear();
    strings_.clear();
    save();
}

void Settings::save() const {
    if (!file_) return;
    nlohmann::json data{{"int", ints_}, {"string", strings_}};
    try {
        writeFileAtomically(*file_, data.dump(1));
    } catch (const std::exception& e) {
        Log::error(std::string("the settings could not be saved: ") + e.what());
    }
}

}  // namespace engine
