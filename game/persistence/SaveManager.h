#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/persistence/GameMetaData.h"

/// The application's meta data ("glsm"): launches, new games started and how long the app
/// was away. Its "SaveManager" object, kept across scene changes, saves the meta data, the
/// scores and the progress whenever the app is paused; that is the only time the meta data
/// is written.
class SaveManager : public engine::Component {
public:
    static inline const std::string name = "glsm";

    // State of the process (a test puts it back to start a new one).
    static inline std::optional<GameMetaData> m_meta;
    static inline std::chrono::milliseconds m_closeToOpenAppTime{0};
    static inline bool EndInt = false;
    /// Raised by StartGame() with the new TotalGameCount.
    static inline engine::Event<int> OnStartGame;

    /// Read from its file on first use, a new record when there is none. A file that
    /// cannot be read is logged and moved aside (BrokenRecordFile) and a new record is
    /// used, so a damaged file cannot stop every launch.
    static GameMetaData& Meta();
    /// Once per process, when the title starts: counts the launch and the time away.
    static void Initarize();
    /// The time since the last pause (0 when there was none), and now becomes the last moment.
    static void SetCloseToOpenAppTime();
    /// A new game; a resumed one does not call this.
    static void StartGame();
    static int TotalGameCount() { return Meta().TotalGameCount; }
    static int CloseToOpenAppCount() { return Meta().CloseToOpenAppCount; }
    /// How long the app was away before this launch or return; never negative.
    static std::chrono::milliseconds CloseToOpenAppTime() { return m_closeToOpenAppTime; }
    /// Writes the meta data, then the scores, then the progress. Each is tried even when
    /// one before it failed; then a SaveDataError names every one that was not written.
    static void Save();
    /// The manager's object, or null before it is made (at the start of the run, by the
    /// first Initarize or StartGame).
    static SaveManager* Intc() { return intc_.get(); }
    /// Makes the object once there is an engine context; nothing when it exists.
    static void instance();

    std::string typeName() const override { return "SaveManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    static inline engine::Ref<SaveManager> intc_;
};
