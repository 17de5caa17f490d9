#pragma once
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/TweenNode.h"

namespace engine::tween {

/// Runs every tween of one context, once a frame after the components' updates, on
/// scaled or unscaled frame time. The app (or a test) makes one next to its Context
/// and must let it go before the Context; it registers itself as the context's frame
/// system and as its TweenManager service, which the tween functions look up.
///
/// Tweens made during a frame's tweens (in a callback) run from the next frame;
/// finished and killed tweens are let go after the frame's tweens have run.
class TweenManager final : public FrameSystem {
public:
    explicit TweenManager(Context& ctx);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The current context's manager; throws std::logic_error when it has none.
    static TweenManager& current();

    void tick(float deltaTime, float unscaledDeltaTime) override;

    /// Takes a new tween; it runs from this frame's tick on (next frame's, in a callback).
    void add(std::shared_ptr<detail::Node> node);
    /// Kills every running tween whose target is `target`; the count killed.
    int killTweensOf(const void* target, bool complete = false);
    int killAll(bool complete = false);
    /// Tweens not yet finished or killed, nested ones not counted.
    std::size_t activeCount() const;

private:
    void sweep();
    std::vector<std::shared_ptr<detail::Node>> snapshot() const;

    Context& ctx_;
    std::vector<std::shared_ptr<detail::Node>> tweens_;
    std::vector<std::shared_ptr<detail::Node>> added_;  ///< made while ticking
    bool ticking_ = false;
};

}  // namespace engine::tween
