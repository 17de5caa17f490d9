/*
 * Counts launches and new games, measures the time away and saves the records when the app is
 * paused. The state is static and shared: Meta() fills it on first use, and the component is there
 * to receive the engine's callbacks. A pause stamps CloseAppDate and saves; the next launch or
 * return subtracts that stamp from the clock.
 */
#include "game/persistence/SaveManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Log.h"
#include "game/persistence/BrokenRecordFile.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/RecordDateTime.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/ScoreManager.h"
#include "game/persistence/localSave.h"

namespace {
engine::DateTime now() { return engine::Context::current().clock().now(); }

void countUp(std::int32_t& n) { n = engine::saturatingAdd(n, 1); }
}  // namespace

void SaveManager::instance() {
    if (intc_ || !engine::Context::hasCurrent()) return;
    engine::GameObject* object = engine::GameObject::create("SaveManager");
    object->dontDestroyOnLoad();
    object->addComponent<SaveManager>();
}

GameMetaData& SaveManager::Meta() {
    if (!m_meta) {
        try {
            m_meta = localSave::hasFile(name) ? localSave::loadEncrypt<GameMetaData>(name) : GameMetaData();
        } catch (const SaveDataError& e) {
            // The broken file is moved away before the new record is used, so a later save does
            // not write over it.
            BrokenRecordFile::setAside(name, e.what(), "the launch and game counts start again");
            m_meta = GameMetaData();
        }
    }
    return *m_meta;
}

void SaveManager::Initarize() {
    instance();
    if (EndInt) return;
    // Set before the counting, so a second call in the same process adds no launch.
    EndInt = true;
    countUp(Meta().CloseToOpenAppCount);
    SetCloseToOpenAppTime();
}

void SaveManager::SetCloseToOpenAppTime() {
    GameMetaData& meta = Meta();
    const engine::DateTime t = now();
    if (meta.CloseAppDate != RecordDateTime::MinValue) {
        // As instants, so that a change to or from summer time is not an hour away; a clock
        // set back is no time away.
        const std::int64_t away =
            RecordDateTime::toUtcMilliseconds(t) - RecordDateTime::toUtcMilliseconds(meta.CloseAppDate);
        // Paused at 10:00:00 and back at 10:00:05 gives 5000 ms; a clock that now says 9:59:00
        // gives −60000, raised to 0.
        m_closeToOpenAppTime = std::chrono::milliseconds(std::max<std::int64_t>(away, 0));
    }
    // Replaced only after the subtraction, which needs the old moment.
    meta.CloseAppDate = t;
}

void SaveManager::StartGame() {
    instance();
    countUp(Meta().TotalGameCount);
    OnStartGame.invoke(Meta().TotalGameCount);
}

void SaveManager::Save() {
    std::string failed;
    // Collects the message instead of letting the error out, so the next write still runs; two
    // failures read "first; second".
    auto attempt = [&failed](auto&& write) {
        try {
            write();
        } catch (const SaveDataError& e) {
            failed += (failed.empty() ? "" : "; ") + std::string(e.what());
        }
    };
    attempt([] { localSave::saveEncrypt(Meta(), name); });
    attempt([] { ScoreManager::save(); });
    attempt([] { ProgressManager::save(); });
    if (!failed.empty()) throw SaveDataError(failed);
}

void SaveManager::awake() {
    // The first object keeps intc_; when the copy is destroyed, onDestroy() compares the pointer
    // and leaves it set.
    if (intc_ && intc_.get() != this) {
        gameObject()->destroy();  // a second copy
        return;
    }
    intc_ = this;
}

void SaveManager::onApplicationPause(bool paused) {
    if (intc_.get() != this) return;
    if (!paused) {
        SetCloseToOpenAppTime();
        return;
    }
    // Stamped before Save(), so the stored record carries this pause and a later launch can
    // measure from it.
    Meta().CloseAppDate = now();
    try {
        Save();
    } catch (const SaveDataError& e) {
        engine::Log::error(std::string("saving at the pause: ") + e.what());
    }
}

void SaveManager::onDestroy() {
    if (intc_.get() == this) intc_.reset();
}

void SaveManager::dumpFields(nlohmann::json& out) const {
    // Reads m_meta directly: Meta() would load the file, or set it aside, just for a dump.
    if (!m_meta) return;
    out["closeToOpenAppCount"] = m_meta->CloseToOpenAppCount;
    out["closeAppDate"] = m_meta->CloseAppDate.toString();
    out["totalGameCount"] = m_meta->TotalGameCount;
    out["closeToOpenAppTimeMs"] = m_closeToOpenAppTime.count();
}
