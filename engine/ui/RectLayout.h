#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

/// The rectangle of a user-interface object, following its parent's rectangle the
/// way rect transforms of the usual UI toolkits do. Everything is in canvas units with y up:
/// `anchorMin`/`anchorMax` are fractions of the parent's rectangle ((0, 0) bottom left,
/// (1, 1) top right), `pivot` a fraction of this rectangle, `sizeDelta` what the size
/// adds to the anchors' span, `anchoredPosition` the pivot's offset from the anchors'
/// reference point. The transform's scale and rotation apply on top.
///
/// The object's local position is kept equal to reference + anchoredPosition; moving
/// the transform directly (a tween, a popup placed by world position) is taken over as
/// a new anchoredPosition at the next layout, so both ways of moving work.
class RectLayout : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    /// Returns this object's RectLayout, adding one when it has none.
    static RectLayout& of(GameObject* o);

    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 p);
    /// Anchors on the parent's corners with no extra size: the parent's rectangle.
    void stretch();
    /// Anchored at one point of the parent (fractions as anchorMin) with a fixed size.
    void anchor(Vec2 at, Vec2 size, Vec2 position = {});

    /// The rectangle in the object's own space, relative to its pivot.
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    /// The rectangle in canvas units (origin bottom left of the canvas, y up); with
    /// rotation, the box around it.
    Rect worldRect() const;
    /// The same in screen pixels (origin bottom left of the frame, y up).
    Rect screenRect() const;
    /// The canvas this object draws on (the root canvas), if any.
    Canvas* canvas() const;

    // --- used by the canvas's layout pass and layout groups -------------------------
    /// The parent's rectangle in the parent's own space.
    Rect parentRect() const;
    Rect rectIn(Rect parent) const;
    /// The anchors' reference point for the pivot, in the parent's space.
    Vec2 referenceIn(Rect parent) const;
    /// Brings the local position in line with the anchors.
    void apply(Rect parent);
    /// Puts the pivot at `p` of the parent's space.
    void placePivotAt(Vec2 p, Rect parent);

    std::string typeName() const override { return "RectLayout"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    Vec2 anchoredPosition_{};
    Vec2 appliedReference_{};
    Vec2 appliedLocal_{};
};

}  // namespace engine
