#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite drawn over its object's rectangle (none: a plain rectangle of `color`).
/// UI sprites have one reference pixel per canvas unit; a sprite with a border is
/// 9-sliced, so panels and buttons keep their corners at any size.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    /// Fits the sprite inside the rectangle with its own aspect, centred.
    bool preserveAspect = false;
    /// Uses the sprite's border for 9-slicing when it has one.
    bool sliced = true;

    void drawGraphic(const UiDraw& ui) override;
    std::shared_ptr<Sprite> prepareAhead(Display& display, float canvasScale) const override;
    /// The same for `other` drawn here in place of the sprite (the next frames of a flip).
    void prepareAhead(Display& display, float canvasScale, const Sprite& other) const;
    std::string typeName() const override { return "Image"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    /// Where sprite `s` goes in the object's rectangle `r`, and whether it is 9-sliced.
    Rect spriteRect(const Sprite* s, Rect r) const;
    bool drawsSliced(const Sprite* s) const { return s && !preserveAspect && sliced && s->hasBorder(); }
};

}  // namespace engine
