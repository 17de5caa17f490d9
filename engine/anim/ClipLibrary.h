#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

/// The named animations a ClipPlayer can play ("idle", "open", "Title", "Loop"): each
/// a builder that animates the object over the clip's duration. Built once, shared by
/// the players of one kind of object.
class ClipLibrary {
public:
    struct Clip {
        std::string name;
        float duration;
        ClipBuilder build;
    };

    /// `duration` is how long one play lasts (at least as long as the built tweens).
    ClipLibrary& add(std::string name, float duration, ClipBuilder build);
    const Clip* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<Clip> clips_;
};

}  // namespace engine::anim
