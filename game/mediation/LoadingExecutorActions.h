#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace Mirubo::Mediation {

/// A screen's loading indicator for an advertisement it waits for: StartLoading shows it,
/// EndLoading hides it. It is bound to the screen's object; once that is gone the clients
/// drop the registration the next time they notify their loaders. Registrations are
/// told apart by identity (the shared pointer), so registering the same one twice is
/// a no-op.
struct LoadingExecutorActions {
    LoadingExecutorActions() = default;
    LoadingExecutorActions(const engine::Entity* target, std::function<void()> startLoading,
                           std::function<void()> endLoading)
        : Target(target ? target->lifeFlag() : nullptr),
          StartLoading(std::move(startLoading)),
          EndLoading(std::move(endLoading)) {}

    /// The screen object is still there.
    bool alive() const { return Target && Target->alive; }

    std::shared_ptr<engine::LifeFlag> Target;
    std::function<void()> StartLoading;
    std::function<void()> EndLoading;
};

using LoadingActions = std::shared_ptr<LoadingExecutorActions>;

}  // namespace Mirubo::Mediation
