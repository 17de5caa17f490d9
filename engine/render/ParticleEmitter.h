#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A simple particle system for rain, confetti and bursts. Particles start in a box
/// around the emitter, fly off along `direction` (spread over `spreadAngle` degrees) at
/// a speed from `startSpeed`, fall with `gravity`, turn, and fade from `startColor`
/// to `endColor` over their life. Each picks one of `sprites` (none: a plain square);
/// `startSize` is its width in world units. Simulated in update with the scaled frame
/// time, drawn like a sprite by its sorting order. The random numbers come from a
/// generator seeded from the context's Random when the emitter wakes, or from its
/// effects' numbers (Seed::Effects), so that effects made during a game never move the
/// game's seeded deals.
class ParticleEmitter : public Renderer {
public:
    enum class Seed { Game, Effects };
    explicit ParticleEmitter(Seed seed = Seed::Game) : seed_(seed) {}

    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    enum class SimulationSpace { Local, World };

    bool playOnAwake = true;
    bool looping = true;
    /// Seconds of one emission cycle; without looping, emission ends after one.
    float duration = 5;
    /// Particles per second; may change while running.
    float rateOverTime = 10;
    /// Emitted at these times of each cycle.
    std::vector<Burst> bursts;
    Range startLifetime{1, 1};
    Range startSpeed{1, 1};
    Vec2 direction{0, 1};
    float spreadAngle = 0;
    /// Width and height of the box particles start in, in the emitter's local units.
    Vec2 shapeSize{0, 0};
    /// World units per second squared.
    Vec2 gravity{0, 0};
    Range startSize{0.1f, 0.1f};
    Range startRotation{0, 0};
    Range angularVelocity{0, 0};
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::vector<std::shared_ptr<Sprite>> sprites;
    int maxParticles = 1000;
    /// Local: live particles move with the emitter. World: they stay where they were emitted.
    SimulationSpace simulationSpace = SimulationSpace::Local;

    /// Starts emitting (a new cycle); does nothing while emitting already.
    void play();
    /// Stops emitting; live particles finish their lives.
    void stop();
    /// Removes every live particle.
    void clear();
    /// Emits `count` particles now.
    void emit(int count);
    bool isEmitting() const { return emitting_; }
    /// Not emitting and no particle alive.
    bool isStopped() const { return !emitting_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances by `dt` seconds (update does this with the scaled frame time).
    void simulate(float dt);

    void draw(const WorldView& view, const Affine2& world) override;
    /// Draws the live particles with `toFrame` taking the emitter's own space (Local) or
    /// the space particles were emitted in (World) to frame pixels; `worldScale` scales
    /// the sizes of World particles. A user-interface graphic draws them this way.
    void drawParticles(Painter& painter, const Affine2& toFrame, float worldScale) const;
    std::string typeName() const override { return "ParticleEmitter"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, angularVelocity;
        int sprite;
    };
    float pick(Range r);
    void spawn(const Affine2& world);

    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    std::mt19937 rng_;
    Seed seed_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;
};

}  // namespace engine
