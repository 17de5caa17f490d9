#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

class Display;
class Painter;
class RectLayout;
class Sprite;

/// What a graphic is given to draw.
struct UiDraw {
    Painter& painter;
    /// The object's own space to frame pixels (origin top left, y down).
    Affine2 toFrame;
    /// Screen pixels per canvas unit.
    float canvasScale;
};

/// Something a canvas draws in its object's rectangle: images, texts. A raycast
/// target catches the pointer over its rectangle (even when fully transparent), so
/// it receives clicks and blocks what is under it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// Multiplies `color`; buttons use it for their pressed and disabled tints.
    Color tint = Color::white();

    RectLayout* rectLayout() const;
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    virtual void drawGraphic(const UiDraw& ui) = 0;
    /// Asks `display` for the picture this graphic shows at rest on a canvas of `canvasScale`
    /// screen pixels per unit, ahead of need; answers the sprite asked for (null for none),
    /// to be kept loaded until it is shown.
    virtual std::shared_ptr<Sprite> prepareAhead(Display& display, float canvasScale) const;
    /// Whether a point of the object's own space is on it.
    virtual bool hitTest(Vec2 local) const;

    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
};

}  // namespace engine
