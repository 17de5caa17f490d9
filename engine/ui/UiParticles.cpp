#include "engine/ui/UiParticles.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

void UiParticles::awake() {
    Graphic::awake();
    raycastTarget = false;
    emitter_ = gameObject()->getComponent<ParticleEmitter>();
}

void UiParticles::drawGraphic(const UiDraw& ui) {
    if (!emitter_ || !emitter_->isActiveAndEnabled()) return;
    if (emitter_->simulationSpace == ParticleEmitter::SimulationSpace::Local) {
        emitter_->drawParticles(ui.painter, ui.toFrame, 1);
        return;
    }
    // World particles were emitted in canvas space: undo the object's own placement.
    emitter_->drawParticles(ui.painter, ui.toFrame * Affine2::world(transform()).inverse(), 1);
}

}  // namespace engine
