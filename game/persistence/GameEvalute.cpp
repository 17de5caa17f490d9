/*
 * Decides when a review request is due and passes the player's answer on. AddCount steps a shared
 * counter; its OnOnce event leads to the dialog, and its OnAdd event switches from the first
 * period to the longer one by replacing the counter. The counter and cached settings are static,
 * while the subscriptions belong to the single object in intc_. An answer returns through
 * EvaluteResult, which stores an agreement before telling the outside listeners.
 */
#include "game/persistence/GameEvalute.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {
engine::Settings& settings() { return engine::Context::current().settings(); }
}  // namespace

void GameEvalute::setUp() {
    if (intc_ || !engine::Context::hasCurrent() || IsCompleted()) return;
    engine::GameObject* object = engine::GameObject::create("GameEvalute");
    object->dontDestroyOnLoad();
    object->addComponent<GameEvalute>();
}

void GameEvalute::AddCount() {
    setUp();
    Counter();
    // Held here: OnAddCount replaces the counter while it is still raising its events.
    const std::shared_ptr<OnceInSeveralTimesCounter> current = counter;
    if (current) current->Add();
}

int GameEvalute::Count() {
    const OnceInSeveralTimesCounter* c = Counter();
    return c ? c->Count() : 0;
}

OnceInSeveralTimesCounter* GameEvalute::Counter() {
    if (!counter && !IsCompleted()) {
        const int stored = LocalSaveCount();
        // With nothing stored the counter starts at 0 with period 7. After the switch, stored 7
        // minus offset 7 gives 0 again, now with period 10.
        counter = std::make_shared<OnceInSeveralTimesCounter>(
            stored - ChangeEvaluteOffset, stored > FIRST_EVALUTE_INTERVAL - 1 ? EVALUTE_INTERVAL : FIRST_EVALUTE_INTERVAL,
            IsCompleted());
    }
    return counter.get();
}

int GameEvalute::LocalSaveCount() {
    // A negative value marks the setting as unread; a missing key reads as 0.
    if (localSaveCount < 0) localSaveCount = settings().getInt(PP_GAME_COUNT, 0);
    return localSaveCount;
}

void GameEvalute::setLocalSaveCount(int count) {
    localSaveCount = count;
    settings().setInt(PP_GAME_COUNT, count);
}

bool GameEvalute::IsCompleted() {
    if (isComletedOnPlayerPrefs < 0) isComletedOnPlayerPrefs = settings().getInt(PP_COMPLETE, 0);
    return isComletedOnPlayerPrefs > 0;
}

// The cached flag keeps the value read earlier, so within this run IsCompleted does not change;
// EvaluteResult therefore marks the counter completed as well.
void GameEvalute::setIsCompleted(bool completed) { settings().setInt(PP_COMPLETE, completed ? 1 : 0); }

engine::Event<GameEvalute::ResultState>& GameEvalute::OnResult() {
    setUp();
    return onResult_;
}

void GameEvalute::OnOnce() {
    // Looks for a dialog already on the object before asking the factory for one, and keeps what
    // it finds for later requests.
    if (!Dialogs) Dialogs = gameObject()->getComponent<IGameEvaluteDialogs>();
    if (!Dialogs && CreateDialogs) Dialogs = CreateDialogs(*gameObject());
    if (!Dialogs) {
        engine::Log::warning("a review request is due, but there is no review dialog to show it");
        return;
    }
    // The dialog drops its listeners after an answer; one that did not must not answer twice.
    if (dialogsToken_) Dialogs->OnResult.remove(*dialogsToken_);
    dialogsToken_ = Dialogs->OnResult.add([this](ResultState result) { EvaluteResult(result); });
    Dialogs->Show();
}

void GameEvalute::OnAddCount(int count) {
    if (count < FIRST_EVALUTE_INTERVAL) return;
    // Must be set, together with the stored count, before Counter() builds the replacement from
    // both.
    ChangeEvaluteOffset = count;
    setLocalSaveCount(FIRST_EVALUTE_INTERVAL);
    // Uses the old tokens, so it has to run before subscribeOnOnce overwrites them.
    unsubscribe();
    counter = nullptr;
    // Only OnOnce is subscribed on the new counter; the period switch needs no further listening.
    if (Counter()) subscribeOnOnce();
}

void GameEvalute::EvaluteResult(ResultState result) {
    if (result == ResultState::StartEvalute) {
        if (OnceInSeveralTimesCounter* c = Counter()) c->Comleted();
        setIsCompleted(true);
    }
    // Passed on for either answer, so listeners also hear that the player chose later.
    onResult_.invoke(result);
}

void GameEvalute::subscribeOnOnce() {
    // Needs a non-null counter; both callers check Counter() first.
    onOnceToken_ = counter->OnOnce.add([this] { OnOnce(); });
    listened_ = counter;
}

void GameEvalute::unsubscribe() {
    // The tokens belong to the counter that was subscribed to, which may differ from the current
    // one or be gone already.
    if (std::shared_ptr<OnceInSeveralTimesCounter> c = listened_.lock()) {
        if (onAddToken_) c->OnAdd.remove(*onAddToken_);
        if (onOnceToken_) c->OnOnce.remove(*onOnceToken_);
    }
    listened_.reset();
    onAddToken_.reset();
    onOnceToken_.reset();
}

void GameEvalute::awake() {
    if (intc_ && intc_.get() != this) {
        gameObject()->destroy();  // a second copy
        return;
    }
    intc_ = this;
}

void GameEvalute::onEnable() {
    // A second copy waiting to be destroyed must not listen, or requests would be handled twice.
    if (intc_.get() != this || IsCompleted()) return;
    OnceInSeveralTimesCounter* c = Counter();
    if (!c) return;
    // Drops earlier subscriptions so that enabling again does not double them.
    unsubscribe();
    if (Count() <= FIRST_EVALUTE_INTERVAL - 1) onAddToken_ = c->OnAdd.add([this](int count) { OnAddCount(count); });
    subscribeOnOnce();
}

void GameEvalute::onDisable() { unsubscribe(); }

void GameEvalute::onApplicationPause(bool paused) {
    if (!paused || intc_.get() != this) return;
    if (const OnceInSeveralTimesCounter* c = Counter()) setLocalSaveCount(c->Count());
}

void GameEvalute::onDestroy() {
    if (Dialogs && dialogsToken_) Dialogs->OnResult.remove(*dialogsToken_);
    // A second copy being destroyed leaves the reference to the real one alone.
    if (intc_.get() == this) intc_.reset();
}

void GameEvalute::dumpFields(nlohmann::json& out) const {
    // Reads the field directly, because Counter() would create a counter as a side effect of the
    // dump.
    out["count"] = counter ? counter->Count() : 0;
    out["targetCount"] = counter ? counter->TargetCount() : 0;
    out["counterCompleted"] = counter && counter->IsComleted();
    out["localSaveCount"] = localSaveCount;
    out["changeEvaluteOffset"] = ChangeEvaluteOffset;
    out["hasDialogs"] = static_cast<bool>(Dialogs);
}
