#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

namespace Mirubo::Mediation {

/// The one locked list between the network's thread and the frame loop.
class AdEventQueue {
public:
    /// Safe from any thread.
    void push(std::function<void()> action);
    /// Everything queued so far, in order; the list is left empty.
    std::vector<std::function<void()>> take();
    bool empty() const { return adEventsQueueEmpty.load(); }
    std::atomic<bool> adEventsQueueEmpty{true};

private:
    std::mutex m_;
    std::vector<std::function<void()>> actions_;
};

/// Runs the network's events on the main thread: every frame, if anything was queued,
/// it takes the whole list at once and runs it in order. One lives on the clients' object.
class AdmobEventExecuter : public engine::Component {
public:
    /// The executer on `clients`, added when missing.
    static AdmobEventExecuter& on(engine::GameObject* clients);

    /// Queues `action` for the next frame; safe from any thread.
    void executeInUpdate(std::function<void()> action) { queue_->push(std::move(action)); }
    /// The list itself, for callbacks that may outlive the executer.
    const std::shared_ptr<AdEventQueue>& queue() const { return queue_; }
    /// Runs what is queued now (the frame's step).
    void drain();

    std::string typeName() const override { return "AdmobEventExecuter"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override { drain(); }

private:
    std::shared_ptr<AdEventQueue> queue_ = std::make_shared<AdEventQueue>();
    long ran_ = 0;
};

}  // namespace Mirubo::Mediation
