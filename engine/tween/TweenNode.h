#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::tween {

/// How a tween repeats: from the start again, back and forth, or from where the last
/// repetition ended (values grow by one change per repetition).
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

/// Kept behind a shared pointer so that a callback may replace itself while it runs.
using Callback = std::shared_ptr<const std::function<void()>>;

inline constexpr double kInfinite = std::numeric_limits<double>::infinity();
/// Frame times add up with rounding; points closer than this count as the same moment.
inline constexpr double kEpsilon = 1e-6;

/// Anything on a timeline: a single tween, a sequence, a callback. A node either runs
/// on its own (a root, advanced by the manager or by its owner) or sits inside a
/// sequence, which moves it to positions on its own timeline.
///
/// Callbacks may kill or complete any tween, this one included, and create new ones:
/// nothing is freed here (the manager frees finished nodes between frames), and every
/// step checks after each callback whether its root was stopped.
class Node {
public:
    enum class State { Running, Finishing, Done };

    virtual ~Node() = default;

    // --- settings --------------------------------------------------------------------
    double delay = 0;
    int loops = 1;  ///< -1: endless
    LoopType loopType = LoopType::Restart;
    float speed = 1;
    bool ignoreTimeScale = false;
    bool manual = false;  ///< advanced by its owner, not by the manager
    bool paused = false;
    const void* target = nullptr;  ///< what killTweensOf finds it by
    std::vector<std::shared_ptr<LifeFlag>> links;  ///< it dies, silently, when any of these does
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    Node* parent = nullptr;  ///< the sequence it sits in, if any
    State state = State::Running;

    /// One repetition, without delay.
    virtual double loopDuration() const = 0;
    /// Delay and every repetition; infinite for endless loops.
    double span() const;

    bool linksAlive() const;
    Node& root();
    bool active() const { return state != State::Done && !inert_; }
    bool started() const { return started_; }
    double position() const { return position_; }
    int completedLoops() const { return completedLoops_; }
    bool busy() const { return busy_; }

    // --- a root's controls -------------------------------------------------------------
    /// Moves forward by `dt` seconds of its own time.
    void advance(double dt);
    /// Stops where it stands (onKill), or with `complete` jumps to the end first.
    void kill(bool complete);
    /// Jumps to the end, firing what lies on the way, onComplete and onKill.
    void complete();

    // --- timeline, driven by the root or the parent sequence ---------------------------
    /// Moves to `p` on its own timeline (delay included). False when the root was
    /// stopped by a callback on the way: the caller must return at once.
    virtual bool goTo(double p, bool forward) = 0;
    /// Back to the start for a new repetition of the parent, start values restored.
    virtual void rewind() = 0;
    /// A new repetition of the parent that plays from where the node stands (yoyo).
    virtual void newPass() = 0;

protected:
    struct Where {
        int loop;      ///< repetition in progress
        double local;  ///< time inside it, before any yoyo reversal
        bool end;      ///< at the end of the last repetition
    };
    Where locate(double p) const;
    /// The end of the repetition in progress when an endless node is completed.
    double completionPoint() const;
    /// Runs a callback unless a target is gone. False when the root has been stopped.
    bool fire(const Callback& cb);
    /// Its own links died: a nested node goes quiet, a root ends without a word.
    bool die();
    double clampToSpan(double p) const;
    /// The opening of every goTo: clamps `p` to the span and moves there. Holds the
    /// value goTo must return at once (inert, unmoved, or its links died); empty when
    /// goTo carries on from `p`.
    std::optional<bool> enter(double& p, bool forward);

    double position_ = 0;
    bool started_ = false;
    bool passComplete_ = false;
    int completedLoops_ = 0;
    bool inert_ = false;  ///< nested and killed, or its target gone
    bool busy_ = false;
    bool abort_ = false;
    bool completeRequested_ = false;
    double forcedEnd_ = -1;  ///< set while an endless node is being completed

private:
    void finishNow();
};

}  // namespace detail
}  // namespace engine::tween
