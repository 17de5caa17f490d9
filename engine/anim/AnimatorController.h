#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

/// The states, clips and triggers of an animator, built once and shared by every
/// animator made from the same template.
///
///     auto c = std::make_shared<AnimatorController>();
///     c->addState("Idle").addState("Open", openClip).addState("Close", closeClip)
///      .setDefaultState("Idle")
///      .addTransition("Dialog_open", "Open").addTransition("Dialog_close", "Close");
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClip clip;
        std::string next;  ///< entered when the clip ends; empty: stay
    };
    struct Transition {
        std::string trigger;
        std::string to;
        std::string from;  ///< empty: from any state
    };

    AnimatorController& addState(std::string name, AnimationClip clip = {});
    /// The state an animator enters when it becomes active (the first state added, if unset).
    AnimatorController& setDefaultState(std::string name);
    /// A trigger moves the animator to `to` when it is in `from` (any state if empty).
    AnimatorController& addTransition(std::string trigger, std::string to, std::string from = {});
    /// When the clip of `from` has ended, the animator goes on to `to`.
    AnimatorController& setNextState(std::string_view from, std::string to);

    const State* findState(std::string_view name) const;
    std::string defaultState() const;
    const std::vector<Transition>& transitions() const { return transitions_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string default_;
};

}  // namespace engine::anim
