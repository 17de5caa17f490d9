/*
 * Drives the coroutines: start() files a task and runs it to its first wait, and tick() sweeps the
 * entries and resumes those that ready() finds due. Stopping a task only sets flags; a pass of
 * tick() then marks its entry dead, and collect() destroys the frame. Collecting waits for depth_
 * 0, because a running task can start others, and indices and frames must hold until the outermost
 * call returns.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
long currentFrame() { return Context::current().time().frameCount(); }
double currentTime() { return Context::current().time().time(); }
}  // namespace detail

namespace {
// Setting done as well releases whoever waits for the task. The early return on stopped ends the
// recursion at branches already handled. A task that stops itself still runs on to its next
// suspension.
void stopTree(const std::shared_ptr<TaskState>& s) {
    if (!s || s->stopped) return;
    s->stopped = true;
    s->done = true;
    for (auto& w : s->children)
        if (auto c = w.lock()) stopTree(c);
}
}  // namespace

void TaskHandle::stop() { stopTree(state_); }

void detail::EndOfFrameAwaiter::await_suspend(Task::Handle h) {
    auto* sched = h.promise().scheduler;
    // Notes whether the wait began during the end phase, which decides between this frame's end
    // and the next one's.
    h.promise().wait = wait::EndOfFrame{detail::currentFrame(), sched && sched->inEndPhase()};
}

bool Task::ChildAwaiter::await_suspend(Task::Handle parent) {
    auto& pp = parent.promise();
    Task::Handle ch = child.release();
    childState = ch.promise().state;
    // Recorded so that stopping the parent also stops the child.
    pp.state->children.push_back(childState);
    pp.wait = wait::TaskDone{childState};
    Task adopted(ch);
    if (!pp.scheduler) {
        Log::error("a task awaited another task outside a scheduler");
        return false;
    }
    pp.scheduler->start(pp.owner.get(), std::move(adopted));
    // False resumes the parent at once, without a round through tick(), when the child finished
    // before its first wait.
    return !childState->done;
}

TaskScheduler::~TaskScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

TaskHandle TaskScheduler::start(Component* owner, Task task) {
    if (!task.valid()) return {};
    Task::Handle h = task.release();
    auto& p = h.promise();
    p.owner = Ref<Component>(owner);
    p.scheduler = this;
    entries_.push_back(Entry{h, p.state, Ref<Component>(owner), owner});
    // Taken before resume(), which may finish the task and destroy the frame that p refers to.
    TaskHandle handle(p.state);
    resume(entries_.size() - 1);
    return handle;
}

void TaskScheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (!e.dead && e.ownerKey == owner) stopTree(e.state);
}

std::size_t TaskScheduler::running() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.dead; }));
}

// Tests against setFrame keep a wait from ending in the frame it began, so even seconds(0) lasts
// until a later frame. An end-of-frame wait begun in the normal phase of frame 10 ends in that
// frame's end phase; one begun in the end phase ends in frame 11's. The 1e-9 absorbs rounding in
// the summed clock.
bool TaskScheduler::ready(const Entry& e, bool endPhase) const {
    const long frame = ctx_.time().frameCount();
    const Wait& w = e.handle.promise().wait;
    return std::visit(
        [&](auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return false;
            else if constexpr (std::is_same_v<V, wait::NextFrame>) return frame > v.setFrame;
            else if constexpr (std::is_same_v<V, wait::Seconds>)
                return frame > v.setFrame && ctx_.time().time() + 1e-9 >= v.until;
            else if constexpr (std::is_same_v<V, wait::EndOfFrame>)
                return endPhase && (frame > v.setFrame || !v.setLate);
            else if constexpr (std::is_same_v<V, wait::Until>) return frame > v.setFrame && v.pred && v.pred();
            else if constexpr (std::is_same_v<V, wait::TaskDone>) return !v.task || v.task->done;
            else return v.op.isDone();
        },
        w);
}

void TaskScheduler::kill(Entry& e) {
    e.dead = true;
    e.state->done = true;
}

void TaskScheduler::resume(std::size_t index) {
    Task::Handle h = entries_[index].handle;
    // The old wait is dropped first; the coroutine stores a new one when it next suspends.
    h.promise().wait = std::monostate{};
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index];  // the vector may have grown while the task ran
    if (h.done()) {
        if (auto err = h.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::error(std::string("a task ended with an error: ") + ex.what());
            } catch (...) {
                Log::error("a task ended with an unknown error");
            }
        }
        // An error is logged and goes no further: a parent awaiting this task sees it as done and
        // carries on.
        kill(e);
    }
    if (depth_ == 0) collect();
}

void TaskScheduler::tick(bool endPhase) {
    inEndPhase_ = endPhase;
    // Held above zero for the whole sweep, so that resume() does not collect and shift the entries
    // under the loop index.
    ++depth_;
    // Repeated because a task finishing late in the list can free one earlier in it. The limit of
    // 64 ends the tick even if tasks keep making each other ready.
    for (int sweep = 0; sweep < 64; ++sweep) {
        bool progress = false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.dead) continue;
            // A set ownerKey with an empty owner means the component was destroyed; a task started
            // without an owner has neither and runs on.
            if (e.state->stopped || (e.ownerKey && !e.owner)) {
                kill(e);
                continue;
            }
            if (ready(e, endPhase)) {
                resume(i);
                progress = true;
            }
        }
        if (!progress) break;
    }
    --depth_;
    inEndPhase_ = false;
    collect();
}

void TaskScheduler::collect() {
    if (depth_ != 0) return;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.dead) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace engine
