/*
 * Moves unreadable record files to a time-stamped name beside the original. setAside handles a
 * record's main file and its backup through keepAside, gathers what happened to each, and logs it
 * as one line.
 */
#include "game/persistence/BrokenRecordFile.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/localSave.h"

namespace {
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

engine::DateTime now() {
    // Without a current context the system clock supplies the stamp.
    return engine::Context::hasCurrent() ? engine::Context::current().clock().now() : engine::SystemClock().now();
}
}  // namespace

std::string BrokenRecordFile::suffix() {
    const engine::DateTime t = now();
    // The usual stamp takes 23 characters and the terminator.
    char text[40];
    std::snprintf(text, sizeof text, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::string BrokenRecordFile::keepAside(const std::string& path) {
    auto& fs = SaveFileSystem::current();
    const std::string stamp = suffix();
    std::string target = path + stamp;
    // A second file within the same second gets "-2", the next "-3", so no earlier copy is
    // overwritten.
    for (int n = 2; fs.exists(target); ++n) target = path + stamp + "-" + std::to_string(n);
    fs.move(path, target);
    // Comes after the move, so a failed rename raises no notice.
    SaveNotice::raise(SaveNotice::Kind::KEPT_ASIDE);
    return fileName(target);
}

void BrokenRecordFile::setAside(const std::string& name, const std::string& reason, const std::string& outcome) {
    auto& fs = SaveFileSystem::current();
    std::string done;
    for (const std::string& path : {localSave::createPass(name), localSave::backupPass(name)}) {
        if (!fs.exists(path)) continue;
        // Caught per file, so a main file that cannot be renamed does not keep the backup from
        // being handled.
        try {
            done += "; kept as " + keepAside(path);
        } catch (const SaveDataError& e) {
            done += "; " + std::string(e.what()) + ", so it stays";
        }
    }
    engine::Log::error(reason + done + "; " + outcome);
}
