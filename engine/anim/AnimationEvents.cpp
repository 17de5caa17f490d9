/*
 * Stores events in the order they are added, unsorted, with negative times raised to 0, so end
 * scans them all.
 */
#include "engine/anim/AnimationEvents.h"

#include <algorithm>

namespace engine::anim {

AnimationEvents& AnimationEvents::add(float time, std::string operation) {
    entries_.push_back({std::max(0.0f, time), std::move(operation)});
    return *this;
}

float AnimationEvents::end() const {
    float e = 0;
    for (auto& en : entries_) e = std::max(e, en.time);
    return e;
}

}  // namespace engine::anim
