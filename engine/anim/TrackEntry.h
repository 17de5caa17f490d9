#pragma once
#include <functional>
#include <string>

#include "engine/tween/Sequence.h"

namespace engine::anim {

class ClipPlayer;

/// One animation set or queued on a track of a ClipPlayer. The player keeps it while
/// it is current or queued; holding it longer is safe (it is then just a record).
class TrackEntry {
public:
    using Listener = std::function<void(TrackEntry&)>;

    const std::string& name() const { return name_; }
    int track() const { return track_; }
    bool loop() const { return loop_; }
    /// For a queued entry: seconds after the previous entry started that it starts.
    float delay() const { return delay_; }
    /// Seconds played since it became current (after any wait of its own).
    float trackTime() const { return static_cast<float>(trackTime_); }
    float duration() const { return duration_; }
    /// Played to its end at least once.
    bool isComplete() const { return trackTime_ >= duration_; }
    bool hasEnded() const { return ended_; }

    /// Multiplies the player's time for this entry only.
    float timeScale = 1;
    /// When it becomes current.
    Listener onStart;
    /// Each time a play of it reaches its end (every repetition when looping).
    Listener onComplete;
    /// When it stops being current: replaced, cleared, or followed by the next entry.
    Listener onEnd;

private:
    friend class ClipPlayer;
    std::string name_;
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0;
    float duration_ = 0;
    double trackTime_ = 0;
    double wait_ = 0;  ///< before it starts, when it was added to an empty track with a delay
    bool ended_ = false;
    tween::Sequence seq_;
};

}  // namespace engine::anim
