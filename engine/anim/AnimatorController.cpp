/*
 * Describes a state machine in plain lists that the builder methods fill and findState searches
 * from the front. State names stay unique, while transitions keep their order and may repeat. Only
 * setNextState needs its starting state to exist already.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine::anim {

AnimatorController& AnimatorController::addState(std::string name, AnimationClip clip) {
    for (auto& s : states_)
        if (s.name == name) {
            // Only the clip is replaced; the state keeps its place and its next state.
            s.clip = std::move(clip);
            return *this;
        }
    states_.push_back({std::move(name), std::move(clip), {}});
    return *this;
}

AnimatorController& AnimatorController::setDefaultState(std::string name) {
    default_ = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::addTransition(std::string trigger, std::string to, std::string from) {
    transitions_.push_back({std::move(trigger), std::move(to), std::move(from)});
    return *this;
}

AnimatorController& AnimatorController::setNextState(std::string_view from, std::string to) {
    for (auto& s : states_)
        if (s.name == from) {
            s.next = std::move(to);
            return *this;
        }
    Log::error("animator controller: no state '" + std::string(from) + "' to go on from");
    return *this;
}

const AnimatorController::State* AnimatorController::findState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    // A pointer returned above goes into the vector, so adding a state can invalidate it.
    return nullptr;
}

std::string AnimatorController::defaultState() const {
    if (!default_.empty()) return default_;
    // With no states at all the name is empty.
    return states_.empty() ? std::string() : states_.front().name;
}

}  // namespace engine::anim
