/*
 * Keeps integer and text settings in two maps, filled once from a JSON file and written back whole
 * after a change. Loading sorts trouble into two kinds: a path that cannot be read turns saving
 * off for the run, while damaged content is dropped and the next change replaces the file. Changes
 * go through save(), which writes at once or leaves one write to the open FolderSyncGroup.
 */
#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderSyncGroup.h"

namespace engine {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(*file_, ec);
    // Tested before ec, since status() may set ec for a missing path too. Saving stays on, so the
    // first change creates the file.
    if (status.type() == fs::file_type::not_found) return;
    const std::string name = "the settings file " + file_->string();
    auto unreadable = [&](const std::string& why) {
        // Saving would replace a file we could not even read: keep it for the player to mend.
        Log::error(name + " cannot be read (" + why + "); this run keeps its settings in memory and leaves the file as it is");
        saves_ = false;
    };
    if (ec) {
        unreadable(ec.message());
        return;
    }
    if (!fs::is_regular_file(status)) {
        unreadable("it is not a regular file");
        return;
    }
    if (fs::file_size(*file_, ec) > kMaxFileBytes) {
        Log::error(name + " is damaged (larger than " + std::to_string(kMaxFileBytes >> 10) +
                   " KiB); starting with empty settings");
        return;
    }
    std::string text;
    try {
        text = readWholeFile(*file_);
    } catch (const std::exception& e) {
        unreadable(e.what());
        return;
    }
    const auto data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::error(name + " is damaged (" + (data.is_discarded() ? "not JSON" : "not a JSON object") +
                   "); starting with empty settings");
        return;
    }
    // A bad value loses only its own setting: the game reads it as missing and uses its default.
    auto each = [&](const char* section, auto read) {
        auto group = JsonReader(data).find(section);
        if (!group) return;
        if (!group->isObject()) {
            Log::error(name + " is damaged: field " + group->field() + " is not an object; its settings are left out");
            return;
        }
        for (auto& [key, value] : group->members()) {
            try {
                read(key, value);
            } catch (const JsonShapeError& e) {
                Log::error(name + " is damaged: " + e.what() + "; that setting is left out");
            }
        }
    };
    // Integers are read first so that a key found in both sections stays an integer. The right
    // side of the assignment is evaluated first, so a value that throws leaves no entry behind.
    each("int", [this](const std::string& key, const JsonReader& v) { ints_[key] = v.int32(); });
    each("string", [this](const std::string& key, const JsonReader& v) {
        if (!ints_.count(key)) strings_[key] = v.string();
    });
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

// A value outside the inclusive range stays stored; only this read falls back, and defaultValue is
// not checked.
int Settings::getInt(const std::string& key, int defaultValue, int lo, int hi) const {
    auto it = ints_.find(key);
    if (it == ints_.end()) return defaultValue;
    if (it->second < lo || it->second > hi) {
        Log::error("the setting " + key + " is " + std::to_string(it->second) + ", outside " + std::to_string(lo) +
                   " to " + std::to_string(hi) + "; it is read as missing");
        return defaultValue;
    }
    return it->second;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

// Erasing the other kind first keeps a key in one map at most, so a key has a single type at a
// time.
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

Settings::~Settings() {
    // The queued save holds this object's address, so it must be withdrawn before the object goes;
    // the change it stood for is written here.
    if (FolderSyncGroup::cancelSave(this)) write();
}

// Changes inside one group share a single queued write, keyed by this object, which takes the maps
// as they are when it runs.
void Settings::save() const {
    if (!file_ || !saves_) return;
    if (!FolderSyncGroup::saveAtEnd(this, [this] { write(); })) write();
}

void Settings::write() const {
    nlohmann::json data{{"int", ints_}, {"string", strings_}};
    // dump() throws on text that is not valid UTF-8, so it sits inside the try as well. After a
    // failure the maps still hold the change.
    try {
        writeFileAtomically(*file_, data.dump(1));
    } catch (const std::exception& e) {
        Log::error(std::string("the settings could not be saved: ") + e.what());
    }
}

}  // namespace engine
