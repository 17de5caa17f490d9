#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/persistence/IGameEvaluteDialogs.h"
#include "game/persistence/OnceInSeveralTimesCounter.h"

namespace engine {
class GameObject;
}

/// When to ask the player for a review: at the 7th finished-game visit of the title, then
/// every 10th, until the player agrees once. The count survives restarts in the settings
/// (written at every pause); a player who agreed is never asked again.
///
/// The first use (AddCount or OnResult) makes a "GameEvalute" object, kept across scene
/// changes, unless the review was already given in an earlier run.
class GameEvalute : public engine::Component {
public:
    using ResultState = IGameEvaluteDialogs::ResultState;

    static constexpr std::int32_t FIRST_EVALUTE_INTERVAL = 7;
    static constexpr std::int32_t EVALUTE_INTERVAL = 10;
    static inline const std::string PP_GAME_COUNT = "GameEvalute_currentGameCount";
    static inline const std::string PP_COMPLETE = "GameEvalute_completed";

    // State of the process (a test puts it back to start a new one).
    static inline std::shared_ptr<OnceInSeveralTimesCounter> counter;
    static inline std::int32_t localSaveCount = -1;          ///< -1: not read yet
    static inline std::int32_t isComletedOnPlayerPrefs = -1; ///< -1: not read yet
    static inline std::int32_t ChangeEvaluteOffset = 0;

    /// Makes the review dialog on the policy's object when a request is due and the object
    /// has none yet. The review dialog screen sets this once at start; without it a due
    /// request is only logged.
    static inline std::function<IGameEvaluteDialogs*(engine::GameObject& owner)> CreateDialogs;

    /// One finished-game visit of the title.
    static void AddCount();
    /// Counter's Count, 0 without a counter.
    static int Count();
    /// Made on first use while not completed: Count = LocalSaveCount − ChangeEvaluteOffset,
    /// period 10 when LocalSaveCount > 6, else 7. Null when completed and never made.
    static OnceInSeveralTimesCounter* Counter();
    /// The stored count, read once.
    static int LocalSaveCount();
    static void setLocalSaveCount(int count);
    /// Whether the review was given, read once; writing changes only the stored key.
    static bool IsCompleted();
    static void setIsCompleted(bool completed);
    /// The player's answers. The title listens while it is shown.
    static engine::Event<ResultState>& OnResult();
    /// The policy's object, or null.
    static GameEvalute* Intc() { return intc_.get(); }

    /// The counter fired: shows the request.
    void OnOnce();
    /// The counter counted: after the first request the period switches to 10.
    void OnAddCount(int count);
    /// The dialog answered.
    void EvaluteResult(ResultState result);

    /// The review dialog on this object, once a request was due.
    engine::Ref<IGameEvaluteDialogs> Dialogs;

    std::string typeName() const override { return "GameEvalute"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    /// The first use: the object, unless the review was already given.
    static void setUp();
    void subscribeOnOnce();
    void unsubscribe();

    static inline engine::Event<ResultState> onResult_;
    static inline engine::Ref<GameEvalute> intc_;

    // The counter this object listens to, and its subscriptions there.
    std::weak_ptr<OnceInSeveralTimesCounter> listened_;
    std::optional<engine::Event<int>::Token> onAddToken_;
    std::optional<engine::Event<>::Token> onOnceToken_;
    std::optional<engine::Event<ResultState>::Token> dialogsToken_;
};
