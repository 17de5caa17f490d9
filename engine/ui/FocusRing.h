#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

/// The frame around the button the keys have focused: an outline `thickness` canvas
/// units wide just outside its object's rectangle, in `color`. It catches no pointer.
class FocusRing : public Graphic {
public:
    float thickness = 3;
    float gap = 3;

    void drawGraphic(const UiDraw& ui) override;
    std::string typeName() const override { return "FocusRing"; }

protected:
    void awake() override;
};

}  // namespace engine
