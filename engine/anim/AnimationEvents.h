#pragma once
#include <string>
#include <vector>

namespace engine::anim {

/// Named points in a clip: at each, the animator calls the operation registered under
/// that name (`events.add(0.5f, "FinishOpenAnim")`). Each fires once per play of the
/// clip (once per repetition of a looping one), in time order; events at the same time
/// keep the order they were added in.
class AnimationEvents {
public:
    struct Entry {
        float time;
        std::string operation;
    };

    AnimationEvents& add(float time, std::string operation);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    /// The latest event time (0 when there are none).
    float end() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace engine::anim
