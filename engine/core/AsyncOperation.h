#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Something that finishes on a later frame: a scene load, a resource load, a web
/// request. A task can `co_await` it; `onCompleted` runs on the main thread.
class AsyncOperation {
public:
    struct State {
        bool done = false;
        float progress = 0;
        std::string error;
        std::vector<std::function<void()>> completed;
    };

    AsyncOperation() : s_(std::make_shared<State>()) {}
    bool isDone() const { return s_->done; }
    float progress() const { return s_->done ? 1.0f : s_->progress; }
    bool failed() const { return !s_->error.empty(); }
    const std::string& error() const { return s_->error; }
    void onCompleted(std::function<void()> f) {
        if (s_->done) f();
        else s_->completed.push_back(std::move(f));
    }

    /// Called by the owner of the work, on the main thread.
    void complete(std::string error = {}) {
        if (s_->done) return;
        s_->done = true;
        s_->error = std::move(error);
        auto handlers = std::move(s_->completed);
        for (auto& h : handlers) h();
    }
    void setProgress(float p) { s_->progress = p; }

private:
    std::shared_ptr<State> s_;
};

}  // namespace engine
