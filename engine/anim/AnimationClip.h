#pragma once
#include <functional>

#include "engine/anim/AnimationEvents.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

/// Builds a clip's tweens into `seq`, against the animator's object (use its transform
/// and its children, found by name, as targets). Called every time the clip plays, so
/// "to" tweens start from wherever the object stands then.
using ClipBuilder = std::function<void(tween::Sequence& seq, GameObject& object)>;

/// What an animator state plays.
struct AnimationClip {
    ClipBuilder build{};
    /// The clip lasts at least this long (its tweens may end earlier).
    float length = 0;
    /// Plays again from the start at the end, events included, until the state changes.
    bool loop = false;
    AnimationEvents events{};

    bool empty() const { return !build && events.empty() && length <= 0; }
};

}  // namespace engine::anim
