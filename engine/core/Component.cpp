/*
 * Links a component to its owner: transform, context and tasks are reached through owner_, which
 * must be set for the first two, and an enable change is passed to the context to act on.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Context& Component::context() const { return owner_->context(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->context().refreshComponent(this);
}

TaskHandle Component::startTask(Task task) {
    // Tests enabledState_, not the enabled_ switch, so an enabled component can still be refused;
    // the caller then gets an empty handle.
    if (!enabledState_) {
        Log::error("a task cannot start on '" + (owner_ ? owner_->name() : std::string("?")) +
                   "': the object is inactive or the component disabled");
        return {};
    }
    return context().tasks().start(this, std::move(task));
}

void Component::stopAllTasks() {
    if (owner_) context().tasks().stopAll(this);
}

void Component::dumpFields(nlohmann::json&) const {}

}  // namespace engine
