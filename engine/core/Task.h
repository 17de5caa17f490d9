/*
 * Lets components run coroutines that pause between frames. A co_await that suspends stores a Wait
 * in the coroutine's promise, and the scheduler later reads it to decide when to resume. The
 * coroutine frame has one owner at a time: the Task until release(), then the scheduler, which
 * destroys it. The TaskState is counted separately, so a TaskHandle can still ask about a task
 * whose frame is gone.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

/// Shared between a running task, the scheduler and any handle to it.
struct TaskState {
    // True after a normal end, an error or a stop; waiters look only at this.
    bool done = false;
    bool stopped = false;
    // Weak, so that a parent does not keep the state of finished children alive; expired ones are
    // skipped when stopping.
    std::vector<std::weak_ptr<TaskState>> children;
};

namespace wait {
struct NextFrame { long setFrame; };
struct Seconds { long setFrame; double until; };
// setLate is true when the wait began while the scheduler was in its end phase.
struct EndOfFrame { long setFrame; bool setLate; };
struct Until { long setFrame; std::function<bool()> pred; };
struct TaskDone { std::shared_ptr<TaskState> task; };
struct Operation { AsyncOperation op; };
}  // namespace wait
using Wait = std::variant<std::monostate, wait::NextFrame, wait::Seconds, wait::EndOfFrame, wait::Until,
                          wait::TaskDone, wait::Operation>;

class TaskScheduler;

/// A step-wise task: a coroutine that a component runs between frames. It waits with
/// `co_await nextFrame()`, `co_await seconds(s)`, `co_await endOfFrame()`,
/// `co_await until(pred)`, `co_await otherTask`, or `co_await asyncOperation`.
class Task {
public:
    struct promise_type {
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
        Wait wait;
        std::exception_ptr error;
        Ref<Component> owner;
        TaskScheduler* scheduler = nullptr;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not start on the call that creates the task, which gives the scheduler
        // time to fill in owner and scheduler first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame after the body ends, so that the scheduler can still read done() and the
        // error; it must then be destroyed explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Held here for the scheduler to log, since nothing is rethrown into the code that resumed
        // the task.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    // Destroys the frame held so far, which abandons that coroutine wherever it was suspended.
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool valid() const { return static_cast<bool>(h_); }
    // Gives up ownership without destroying: the caller must destroy the frame or hand it to
    // another Task.
    Handle release() { return std::exchange(h_, {}); }

    struct ChildAwaiter;
    // Takes only an rvalue, because awaiting moves the frame into the scheduler; a named task
    // needs std::move.
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

/// Refers to a running task; stop() ends it (and the tasks it is waiting on).
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
    // An empty handle counts as done, so awaiting it does not suspend.
    bool done() const { return !state_ || state_->done; }
    void stop();
    bool operator==(const TaskHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<TaskState>& state() const { return state_; }

private:
    std::shared_ptr<TaskState> state_;
};

/// Runs every task of one context; tasks end with the component that runs them.
class TaskScheduler {
public:
    explicit TaskScheduler(class Context& ctx) : ctx_(ctx) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Runs the task at once up to its first wait.
    TaskHandle start(Component* owner, Task task);
    // Matches by address. The tasks are only flagged here and leave the list in a later tick().
    void stopAll(const Component* owner);
    /// Resumes every task whose wait is over. End-of-frame waits resume only when
    /// `endOfFrame` is true.
    void tick(bool endOfFrame);
    // Counts entries not yet marked dead, so a task just stopped is included until tick() reaches
    // it.
    std::size_t running() const;

    bool inEndPhase() const { return inEndPhase_; }
    Context& context() { return ctx_; }

private:
    struct Entry {
        Task::Handle handle;
        std::shared_ptr<TaskState> state;
        Ref<Component> owner;
        // The raw address, used only for comparison: it tells a task that never had an owner from
        // one whose owner has died, as both read null through the Ref.
        const Component* ownerKey;
        bool dead = false;
    };
    bool ready(const Entry& e, bool endOfFrame) const;
    void resume(std::size_t index);
    void kill(Entry& e);
    void collect();

    Context& ctx_;
    std::vector<Entry> entries_;
    // How many resume() and tick() calls are nested; entries may be erased only at 0.
    int depth_ = 0;
    bool inEndPhase_ = false;
};

// --- waits -------------------------------------------------------------------------

namespace detail {
long currentFrame();
double currentTime();
template <typename W>
struct SetWait {
    W w;
    bool await_ready() const noexcept { return false; }
    // Only stores the condition; the coroutine stays suspended until ready() finds it met.
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// The frame is read when nextFrame() is called, not when the result is awaited, so await it
// directly.
inline auto nextFrame() { return detail::SetWait<wait::NextFrame>{{detail::currentFrame()}}; }
// The deadline is in scaled game time: seconds(0.5) at time 2.0 is due at 2.5, and a time scale of
// 0 holds it back.
inline auto seconds(double s) {
    return detail::SetWait<wait::Seconds>{{detail::currentFrame(), detail::currentTime() + s}};
}
namespace detail {
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail
inline auto endOfFrame() { return detail::EndOfFrameAwaiter{}; }
inline auto until(std::function<bool()> pred) {
    return detail::SetWait<wait::Until>{{detail::currentFrame(), std::move(pred)}};
}
inline auto operator co_await(AsyncOperation op) {
    struct Awaiter {
        AsyncOperation op;
        bool await_ready() const { return op.isDone(); }
        void await_suspend(Task::Handle h) { h.promise().wait = wait::Operation{op}; }
        void await_resume() const {}
    };
    return Awaiter{std::move(op)};
}
// Waits for a task that is already running without making it a child: stopping the waiter leaves
// that task running, unlike awaiting a Task.
inline auto operator co_await(TaskHandle handle) {
    struct Awaiter {
        TaskHandle handle;
        bool await_ready() const { return handle.done(); }
        void await_suspend(Task::Handle h) { h.promise().wait = wait::TaskDone{handle.state()}; }
        void await_resume() const {}
    };
    return Awaiter{std::move(handle)};
}

// Hands the child to the parent's scheduler under the same owner, so both end with that component.
struct Task::ChildAwaiter {
    Task child;
    std::shared_ptr<TaskState> childState;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle parent);
    void await_resume() const noexcept {}
};
inline Task::ChildAwaiter Task::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

}  // namespace engine
