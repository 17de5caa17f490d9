#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEmitter;

/// Draws the particle emitter on its object as part of a canvas, so confetti can fall
/// in front of a panel. The emitter simulates as usual; its sizes, speeds and gravity
/// are then canvas units. Catches no pointer.
class UiParticles : public Graphic {
public:
    void drawGraphic(const UiDraw& ui) override;
    std::string typeName() const override { return "UiParticles"; }

protected:
    void awake() override;

private:
    ParticleEmitter* emitter_ = nullptr;
};

}  // namespace engine
