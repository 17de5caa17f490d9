#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/scenes/GameDefine.h"

/// What the scenes tell each other across a scene change, and the return to the game
/// after a long absence: the moment the app went to the background is stored under
/// "AppCloseTime"; coming back 30 minutes or more later shows the promotion of another
/// game once, on the title (ShowAdIfAcceptable) or at once when the title asked already.
///
/// The fields are shared by the whole run; the component lives on the object
/// "SceneChangeManager", kept across scenes and made on first use (Instance).
class SceneChangeManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "SceneChangeManager";
    static constexpr const char* CLOSE_TIME_KEY = "AppCloseTime";
    /// Seconds away after which the promotion is due.
    static constexpr double AD_INTERVAL = 1800;

    static inline GameDefine::SceneIndex currentScene = GameDefine::SceneIndex::TITLE;
    static inline GameDefine::SceneIndex previousScene = GameDefine::SceneIndex::TITLE;
    /// Set when a game has ended; the title consumes it and counts one finished game
    /// towards the review request.
    static inline bool hasGameCompleted = false;
    static inline bool showZkAds = false;
    static inline bool resumeProcessed = false;
    static inline bool adsReserved = false;

    /// The manager of the current context, made on first use; null without a context.
    static SceneChangeManager* Instance();
    /// Shows the promotion if it is due; before the return has been looked at, reserves it.
    static void ShowAdIfAcceptable();

    /// A moment as stored: 100 ns ticks since 0001-01-01 of the local calendar, in decimal.
    static std::string toTicksText(const engine::DateTime& local);
    /// The stored text back as a moment; nothing when it is not one.
    static std::optional<engine::DateTime> fromTicksText(const std::string& text);

    /// Promotion requests made in this run.
    int promotionRequests() const { return requests_; }

    std::string typeName() const override { return "SceneChangeManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    void wentToBackground();
    void evaluateReturn();
    void showPromotion();

    engine::Event<int, int>::Token sceneToken_ = 0;
    int requests_ = 0;
    static inline engine::Ref<SceneChangeManager> instance_;
};
