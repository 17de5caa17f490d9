#pragma once
#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace Mirubo::Mediation {

/// A callback kept for a later advertisement event, bound to the object that asked for
/// it: once that object is gone the callback is dropped instead of run, so a screen that
/// closed while an advertisement was pending is never called back.
template <typename... Args>
class BoundCallBack {
public:
    BoundCallBack() = default;
    BoundCallBack(std::nullptr_t) {}
    /// `owner` may be null for a callback that belongs to no object (it is then always run).
    BoundCallBack(const engine::Entity* owner, std::function<void(Args...)> fn)
        : owner_(owner ? owner->lifeFlag() : nullptr), bound_(owner != nullptr), fn_(std::move(fn)) {}

    /// Set, and its owner (if it has one) still there.
    bool live() const { return fn_ && (!bound_ || (owner_ && owner_->alive)); }
    explicit operator bool() const { return live(); }
    /// Runs the callback if it is live; false when it was dropped.
    bool operator()(Args... args) const {
        if (!live()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }
    void reset() { *this = BoundCallBack(); }

private:
    std::shared_ptr<engine::LifeFlag> owner_;
    bool bound_ = false;
    std::function<void(Args...)> fn_;
};

}  // namespace Mirubo::Mediation
