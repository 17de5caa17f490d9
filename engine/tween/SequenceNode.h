#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine::tween::detail {

/// A timeline of nodes, each placed at a start time; nodes that overlap play in
/// parallel. Moving the playhead visits every start and end point it passes in time
/// order, so time left over when one step ends goes into the next one in the same
/// frame, and callbacks run at their exact point.
class SequenceNode final : public Node {
public:
    double loopDuration() const override { return duration_; }
    bool goTo(double p, bool forward) override;
    void rewind() override;
    void newPass() override;

    /// Places a node (its whole span) at `at`; false once the sequence has started.
    bool place(std::shared_ptr<Node> node, double at);
    /// Moves everything later by `seconds`.
    bool shift(double seconds);
    void extendTo(double end);
    double duration() const { return duration_; }
    /// Start of the node or interval added last; join() puts the next one there.
    double lastStart() const { return lastStart_; }
    void setLastStart(double t) { lastStart_ = t; }
    bool locked() const { return started_; }

private:
    struct Child {
        std::shared_ptr<Node> node;
        double start;
        int order;
    };
    void prepare();
    bool playInside(double from, double to);
    bool moveChildren(double t, bool forward);
    void rewindChildren();

    std::vector<Child> children_;
    std::vector<double> points_;  ///< every start and end, sorted
    double duration_ = 0;
    double intervalEnd_ = 0;  ///< intervals count towards the length without a node
    double lastStart_ = 0;
    int curLoop_ = 0;
    double curLocal_ = 0;  ///< playhead inside the repetition, after yoyo reversal
    bool fresh_ = false;   ///< at the start of a pass, with children at 0 still to begin
};

}  // namespace engine::tween::detail
