#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

namespace Assets::Scripts::GameSean {

class Block;
class Chip;
class GameBoard;

/// What the board shows when pieces land and lines go: a landed piece's chips settle
/// (a quick swell back to size), every chip the erase wave reaches throws wood chips,
/// and three lines or more at once burst with sparks at the centre of the piece that
/// made them. Two particle emitters, made once with the board, draw every particle;
/// their particles are reused. It only watches the board, so it never holds up a
/// piece, the wave or the player.
class BoardEffects : public engine::Component {
public:
    static constexpr float SETTLE_DURATION = 0.16f;
    static constexpr float SETTLE_SCALE = 1.12f;
    static constexpr int CHIPS_PER_ERASE = 4;
    static constexpr int BURST_LINES = 3;
    static constexpr int BURST_PARTICLES = 36;
    /// Over the erased chips (which draw up to 230).
    static constexpr int PARTICLE_SORTING_ORDER = 240;

    static BoardEffects* create(GameBoard& board);

    engine::ParticleEmitter* woodChips() const { return woodChips_; }
    engine::ParticleEmitter* burst() const { return burst_; }
    int bursts() const { return bursts_; }

    std::string typeName() const override { return "BoardEffects"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    struct Settling {
        engine::Ref<Chip> chip;
        float time;
    };
    void landed(const Block& block);
    void emitAt(engine::ParticleEmitter* e, engine::Vec3 at, int count);

    GameBoard* board_ = nullptr;
    engine::ParticleEmitter* woodChips_ = nullptr;
    engine::ParticleEmitter* burst_ = nullptr;
    std::vector<Settling> settling_;
    std::vector<engine::Ref<Chip>> thrown_;
    std::uint64_t landedToken_ = 0;
    int bursts_ = 0;
};

}  // namespace Assets::Scripts::GameSean
