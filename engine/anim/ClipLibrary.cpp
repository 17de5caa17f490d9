/*
 * Keeps clip builders and their durations by name, in the order added; adding a known name
 * overwrites that clip in place, and negative durations become 0.
 */
#include "engine/anim/ClipLibrary.h"

#include <algorithm>

namespace engine::anim {

ClipLibrary& ClipLibrary::add(std::string name, float duration, ClipBuilder build) {
    duration = std::max(0.0f, duration);
    for (auto& c : clips_)
        if (c.name == name) {
            c.duration = duration;
            c.build = std::move(build);
            return *this;
        }
    clips_.push_back({std::move(name), duration, std::move(build)});
    return *this;
}

const ClipLibrary::Clip* ClipLibrary::find(std::string_view name) const {
    // The result points into the vector, so adding another clip can invalidate it.
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (auto& c : clips_) out.push_back(c.name);
    return out;
}

}  // namespace engine::anim
