#pragma once
#include "engine/tween/TweenNode.h"

namespace engine::tween::detail {

/// A point on a sequence's timeline that runs a function once per forward pass.
class CallbackNode final : public Node {
public:
    explicit CallbackNode(Callback fn) : fn_(std::move(fn)) {}

    double loopDuration() const override { return 0; }
    bool goTo(double p, bool forward) override {
        if (inert_) return true;
        position_ = p;
        started_ = true;
        if (!forward || passComplete_) return true;
        passComplete_ = true;
        return fire(fn_);
    }
    void rewind() override { passComplete_ = false; }
    void newPass() override { passComplete_ = false; }

private:
    Callback fn_;
};

}  // namespace engine::tween::detail
