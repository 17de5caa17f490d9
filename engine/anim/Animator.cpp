/*
 * Runs a state machine whose states play tween sequences. Every state change goes through enter,
 * which stops the old clip, builds the new one and shows its first frame; evaluate then uses up
 * waiting triggers until no transition fits. update feeds time to the clip, whose callbacks come
 * back through callOperation and clipEnded. Such callbacks can destroy the animator, so callers of
 * enter that go on to evaluate take the life flag first and check it afterwards.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::anim {
namespace {
// States whose clips are empty or end at once could hand over to each other for ever.
constexpr int kMaxChain = 16;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    stopClip();
    state_.clear();
    controller_ = std::move(controller);
    // An inactive animator only stores the controller; onEnable enters the default state later.
    if (!controller_ || !isActiveAndEnabled()) return;
    auto life = lifeFlag();
    enter(controller_->defaultState());
    if (life->alive) evaluate();
}

void Animator::onEnable() {
    if (!controller_) return;
    auto life = lifeFlag();
    enter(controller_->defaultState());
    if (life->alive) evaluate();
}

void Animator::onDisable() {
    stopClip();
    state_.clear();
}

void Animator::onDestroy() { stopClip(); }

void Animator::update() {
    if (!clip_.isActive()) return;
    const Time& time = context().time();
    const float dt = (unscaled_ ? time.unscaledDeltaTime() : time.deltaTime()) * speed_;
    // Added before advancing, because advance can end the clip and enter a new state, whose time
    // starts at 0.
    stateTime_ += dt;
    clip_.advance(dt);
}

void Animator::setTrigger(std::string_view name) {
    // A trigger is held once: setting it twice before it is used causes one transition.
    if (!isTriggerSet(name)) triggers_.emplace_back(name);
    evaluate();
}

void Animator::resetTrigger(std::string_view name) {
    auto it = std::find(triggers_.begin(), triggers_.end(), name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::play(std::string_view state) {
    if (!controller_ || !isActiveAndEnabled()) {
        Log::warning("Animator on '" + gameObject()->name() + "' cannot play '" + std::string(state) +
                     "': it has no controller or is inactive");
        return;
    }
    auto life = lifeFlag();
    enter(std::string(state));
    if (life->alive) evaluate();
}

void Animator::evaluate() {
    auto life = lifeFlag();
    for (int pass = 0; pass < kMaxChain; ++pass) {
        if (!life->alive || !controller_ || !isActiveAndEnabled()) return;
        const AnimatorController::Transition* hit = nullptr;
        for (auto& t : controller_->transitions())
            if ((t.from.empty() || t.from == state_) && isTriggerSet(t.trigger)) {
                // The first fitting transition in the order of adding wins, whether or not it
                // names a from state.
                hit = &t;
                break;
            }
        if (!hit) return;
        const std::string to = hit->to;
        // Used up before entering, so an evaluate call made by the new clip's callbacks cannot
        // take it again.
        resetTrigger(hit->trigger);
        enter(to);
    }
    Log::error("Animator on '" + gameObject()->name() + "': triggers keep changing the state; stopped in '" +
               state_ + "'");
}

void Animator::enter(const std::string& name, int depth) {
    stopClip();
    state_ = name;
    stateTime_ = 0;
    auto controller = controller_;  // the clip's builder could replace it
    const auto* s = controller ? controller->findState(name) : nullptr;
    if (!s) {
        Log::error("Animator on '" + gameObject()->name() + "': no state '" + name + "'");
        return;
    }
    if (s->clip.empty()) {
        // A state with an empty clip hands over at once. If two such states name each other as
        // next, the chain stops after 16 steps in the state it has reached.
        if (!s->next.empty() && depth < kMaxChain) enter(s->next, depth + 1);
        return;
    }
    // Manual updating leaves update as the clip's driver, so speed and the choice of unscaled time
    // apply.
    auto seq = tween::sequence().setManualUpdate().link(*this).setTarget(this);
    if (s->clip.build) s->clip.build(seq, *gameObject());
    for (auto& e : s->clip.events.entries())
        seq.insertCallback(e.time, [this, op = e.operation] { callOperation(op); });
    const float built = seq.duration(false);
    // Tweens lasting 0.3 seconds in a clip of length 0.5 get a pause of 0.2; longer tweens are not
    // cut.
    if (built < s->clip.length) seq.appendInterval(s->clip.length - built);
    if (s->clip.loop) seq.setLoops(-1);
    seq.onComplete([this] { clipEnded(); });
    // Stored before advancing: an event at time 0 may enter another state, and stopClip must then
    // find this sequence to kill it.
    clip_ = seq;
    seq.advance(0);  // the first frame shows at once, not one update late
}

void Animator::stopClip() {
    clip_.kill();
    clip_ = {};
}

void Animator::clipEnded() {
    auto life = lifeFlag();
    const auto* s = controller_ ? controller_->findState(state_) : nullptr;
    if (s && !s->next.empty()) {
        const std::string next = s->next;
        enter(next);
    }
    // Without a next state the animator stays where it is, and triggers still get their turn.
    if (life->alive) evaluate();
}

void Animator::callOperation(const std::string& name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        Log::error("Animator on '" + gameObject()->name() + "': state '" + state_ + "' has an event '" + name +
                   "' but no operation of that name");
        return;
    }
    // The entry of an owner that has gone stays registered but does nothing.
    if (it->second.owner && !it->second.owner->alive) return;
    auto fn = it->second.fn;  // the operation may replace itself
    if (fn) fn();
}

void Animator::setOperation(std::string name, std::function<void()> fn) {
    // A null owner means the operation runs without a life check. Registering a name again
    // replaces its operation.
    operations_[std::move(name)] = {std::move(fn), nullptr};
}

void Animator::setOperation(std::string name, const Entity& owner, std::function<void()> fn) {
    operations_[std::move(name)] = {std::move(fn), owner.lifeFlag()};
}

void Animator::removeOperation(std::string_view name) {
    auto it = operations_.find(name);
    if (it != operations_.end()) operations_.erase(it);
}

void Animator::dumpFields(nlohmann::json& out) const {
    out["state"] = state_;
    out["playing"] = isPlaying();
    out["triggers"] = triggers_;
    out["speed"] = speed_;
}

}  // namespace engine::anim
