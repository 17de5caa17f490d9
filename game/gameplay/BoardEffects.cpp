/*
 * Plays the visual reactions to a landing and to erased chips: landed chips swell and settle,
 * erased ones throw splinters, and a drop that completes enough lines sets off a burst. create
 * builds the component and its two emitters under the board, and start subscribes to BlockLanded.
 * Each landing queues its chips in settling_, which lateUpdate animates and empties. Erasing isn't
 * announced by an event here; lateUpdate finds it by looking through the board's squares.
 */
#include "game/gameplay/BoardEffects.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"

namespace Assets::Scripts::GameSean {

namespace {

engine::ParticleEmitter* emitter(engine::GameObject* parent, const char* name, std::vector<const char*> sprites) {
    auto* o = engine::GameObject::create(name, parent);
    auto* e = o->addComponent<engine::ParticleEmitter>(engine::ParticleEmitter::Seed::Effects);
    e->playOnAwake = false;
    e->looping = false;
    e->rateOverTime = 0;
    // In world space, particles already in flight stay on their course when emitAt moves the
    // emitter to the next chip.
    e->simulationSpace = engine::ParticleEmitter::SimulationSpace::World;
    e->sortingOrder = BoardEffects::PARTICLE_SORTING_ORDER;
    for (const char* s : sprites) e->sprites.push_back(o->context().resources().load<engine::Sprite>(s));
    return e;
}

}  // namespace

BoardEffects* BoardEffects::create(GameBoard& board) {
    auto* o = engine::GameObject::create("BoardEffects", board.gameObject());
    auto* fx = o->addComponent<BoardEffects>();
    fx->board_ = &board;

    // Splinters thrown up and out, falling back as they fade.
    engine::ParticleEmitter* chips = fx->woodChips_ = emitter(o, "WoodChips", {"Effects/WoodChip"});
    // Room for the splinters of 100 chips erased at about the same time.
    chips->maxParticles = 100 * CHIPS_PER_ERASE;
    chips->startLifetime = {0.35f, 0.6f};
    chips->startSpeed = {1.2f, 2.6f};
    chips->spreadAngle = 150;
    chips->gravity = {0, -9};
    chips->shapeSize = {0.3f, 0.3f};
    chips->startSize = {0.09f, 0.16f};
    chips->startRotation = {0, 360};
    chips->angularVelocity = {-540, 540};
    chips->endColor = engine::Color(1, 1, 1, 0);

    // Sparks and confetti for a big clear.
    engine::ParticleEmitter* burst = fx->burst_ =
        emitter(o, "LineBurst", {"Effects/Burst", "Effects/Confetti1", "Effects/Confetti2", "Effects/Confetti3"});
    // Room for a second burst while the first is still fading.
    burst->maxParticles = 2 * BURST_PARTICLES;
    burst->startLifetime = {0.5f, 0.9f};
    burst->startSpeed = {2.0f, 4.5f};
    burst->spreadAngle = 360;
    burst->gravity = {0, -4};
    burst->shapeSize = {0.4f, 0.4f};
    burst->startSize = {0.14f, 0.3f};
    burst->startRotation = {0, 360};
    burst->angularVelocity = {-360, 360};
    burst->endColor = engine::Color(1, 1, 1, 0);
    return fx;
}

void BoardEffects::start() {
    // The handler holds a Ref rather than a bare this, so a call that comes after the component is
    // gone does nothing.
    engine::Ref<BoardEffects> self(this);
    landedToken_ = board_->BlockLanded.add([self](const Block& b) {
        if (self) self->landed(b);
    });
}

void BoardEffects::onDestroy() {
    // The token is unset if start never ran, and then there is nothing to remove.
    if (board_ && landedToken_) board_->BlockLanded.remove(landedToken_);
}

// Expects posX and posY to be set already, since they map each pattern cell to its board square.
// Squares without a chip are skipped.
void BoardEffects::landed(const Block& block) {
    const BlockPattern& p = *block.pattern;
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c)
            if (p.isThereChipAt(c, r))
                if (Chip* chip = board_->getChipAt(block.posX + c, block.posY + r)) settling_.push_back({chip, 0});
    // Asked as the drop lands, by the rule that marks the lines for the wave.
    if (board_->linesCompletedAt(block.posX, block.posY, p).size() >= static_cast<std::size_t>(BURST_LINES)) {
        emitAt(burst_, block.transform().localPosition(), BURST_PARTICLES);
        ++bursts_;
    }
}

void BoardEffects::emitAt(engine::ParticleEmitter* e, engine::Vec3 at, int count) {
    // The position is set as a local one, so callers must pass coordinates in the space of the
    // emitter's parent.
    e->transform().setLocalPosition({at.x, at.y, 0});
    e->emit(count);
}

void BoardEffects::lateUpdate() {
    if (!board_) return;
    const float dt = context().time().deltaTime();
    for (Settling& s : settling_) {
        s.time += dt;
        if (!s.chip) continue;
        // Clamped so that the last step gives a scale of exactly 1 before the entry is dropped
        // below. If SETTLE_SCALE were 1.2, t = 0 would give 1.2, t = 0.5 would give 1 + 0.2 * 0.25
        // = 1.05, and t = 1 would give 1.
        const float t = std::min(1.0f, s.time / SETTLE_DURATION);
        const float k = 1 + (SETTLE_SCALE - 1) * (1 - t) * (1 - t);  // swells at once, eases back
        s.chip->transform().setLocalScale({k, k, 1});
    }
    std::erase_if(settling_, [](const Settling& s) { return !s.chip || s.time >= SETTLE_DURATION; });

    // thrown_ remembers chips that have already thrown their splinters, since a chip can stay in
    // ERASIING for several frames. Dropping those that have left both erase states lets a chip
    // throw again if it is erased anew.
    std::erase_if(thrown_, [](const engine::Ref<Chip>& c) {
        return !c || (c->state != Chip::STATE::ERASIING && c->state != Chip::STATE::ERASED);
    });
    for (const Square& sq : board_->squares) {
        Chip* chip = sq.chip.get();
        if (!chip || chip->state != Chip::STATE::ERASIING) continue;
        if (std::any_of(thrown_.begin(), thrown_.end(), [chip](const engine::Ref<Chip>& c) { return c.get() == chip; }))
            continue;
        thrown_.emplace_back(chip);
        emitAt(woodChips_, chip->transform().localPosition(), CHIPS_PER_ERASE);
    }
}

void BoardEffects::dumpFields(nlohmann::json& out) const {
    out["settling"] = settling_.size();
    // Both emitters are set by create, so a component added in another way reports 0 particles.
    out["woodChips"] = woodChips_ ? woodChips_->particleCount() : 0;
    out["burstParticles"] = burst_ ? burst_->particleCount() : 0;
    out["bursts"] = bursts_;
}

}  // namespace Assets::Scripts::GameSean
