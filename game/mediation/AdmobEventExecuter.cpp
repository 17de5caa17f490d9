/*
 * Passes actions from the network's thread to the frame loop through a locked list that is emptied
 * in one go.
 */
#include "game/mediation/AdmobEventExecuter.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace Mirubo::Mediation {

void AdEventQueue::push(std::function<void()> action) {
    std::lock_guard lk(m_);
    actions_.push_back(std::move(action));
    adEventsQueueEmpty = false;
}

std::vector<std::function<void()>> AdEventQueue::take() {
    std::lock_guard lk(m_);
    std::vector<std::function<void()>> out;
    // Swapping keeps the lock short, and the actions later run without it, so one of them may push
    // again without a deadlock.
    out.swap(actions_);
    adEventsQueueEmpty = true;
    return out;
}

AdmobEventExecuter& AdmobEventExecuter::on(engine::GameObject* clients) {
    if (auto* e = clients->getComponent<AdmobEventExecuter>()) return *e;
    return *clients->addComponent<AdmobEventExecuter>();
}

void AdmobEventExecuter::drain() {
    // Read without the lock; a push missed here is found next frame.
    if (queue_->empty()) return;
    // Actions queued while these run wait for the next frame.
    for (auto& action : queue_->take()) {
        ++ran_;
        action();
    }
}

void AdmobEventExecuter::dumpFields(nlohmann::json& out) const {
    out["adEventsQueueEmpty"] = queue_->empty();
    out["ran"] = ran_;
}

}  // namespace Mirubo::Mediation
