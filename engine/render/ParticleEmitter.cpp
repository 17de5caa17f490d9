/*
 * Moves a list of particles forward in time, makes new ones at a steady rate and in timed bursts,
 * and draws each as a sprite quad. The step in simulate ages, removes and moves the live particles
 * first and emits afterwards, so a new particle is first drawn exactly where it was born. Random
 * values come from the emitter's own generator, seeded in awake. Positions and velocities are kept
 * in emitter or world space according to simulationSpace, and spawning, gravity and drawing must
 * agree on which.
 */
#include "engine/render/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

void ParticleEmitter::awake() {
    // A single number is taken from the shared source per emitter, however many particles follow.
    Random& r = seed_ == Seed::Effects ? context().effectsRandom() : context().random();
    rng_.seed(static_cast<std::uint32_t>(r.range(0, 0x7FFFFFFF)));
    if (playOnAwake) play();
}

void ParticleEmitter::update() { simulate(context().time().deltaTime()); }

// Live particles stay; only the cycle clock, the carried fraction and the burst flags start over.
void ParticleEmitter::play() {
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    burstDone_.assign(bursts.size(), false);
}

void ParticleEmitter::stop() { emitting_ = false; }
void ParticleEmitter::clear() { particles_.clear(); }

// An empty or inverted range gives `min` without drawing from rng_, so which ranges are open
// decides how far the sequence advances.
float ParticleEmitter::pick(Range r) {
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleEmitter::emit(int count) {
    if (count <= 0 || !gameObject()) return;
    const Affine2 world = Affine2::world(transform());
    // Particles beyond maxParticles are dropped, not emitted later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn(world);
}

void ParticleEmitter::spawn(const Affine2& world) {
    Particle p{};
    const Vec2 at{pick({-shapeSize.x / 2, shapeSize.x / 2}), pick({-shapeSize.y / 2, shapeSize.y / 2})};
    const float spread = pick({-spreadAngle / 2, spreadAngle / 2}) * std::numbers::pi_v<float> / 180.0f;
    const float len = direction.length();
    // A zero direction has no unit vector, so (0, 1) stands in.
    const Vec2 dir = len > 0 ? direction * (1.0f / len) : Vec2{0, 1};
    const Vec2 turned{dir.x * std::cos(spread) - dir.y * std::sin(spread), dir.x * std::sin(spread) + dir.y * std::cos(spread)};
    const float speed = pick(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        p.position = world.apply(at);
        const Vec2 w = world.applyVector(turned);
        // The transform's scale is divided out again, so in World space the speed is in world
        // units whatever the emitter's scale.
        const float wl = w.length();
        p.velocity = wl > 0 ? w * (speed / wl) : Vec2{};
    } else {
        p.position = at;
        p.velocity = turned * speed;
    }
    // The floor keeps age / lifetime in drawParticles from dividing by zero.
    p.lifetime = std::max(pick(startLifetime), 1e-4f);
    p.size = pick(startSize);
    p.rotation = pick(startRotation);
    p.angularVelocity = pick(angularVelocity);
    p.sprite = sprites.empty() ? -1 : std::uniform_int_distribution<int>(0, static_cast<int>(sprites.size()) - 1)(rng_);
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (dt < 0) dt = 0;
    for (auto& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    Vec2 g = gravity;
    // Gravity is given in world axes, but Local particles move in the emitter's, which may be
    // turned or scaled.
    if (simulationSpace == SimulationSpace::Local && gameObject())
        g = Affine2::world(transform()).inverse().applyVector(gravity);
    for (auto& p : particles_) {
        // Velocity changes before position: from rest with gravity -10 and dt 0.1, velocity
        // becomes -1 and the particle moves -0.1 in this step.
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    if (!emitting_) return;
    if (burstDone_.size() != bursts.size()) burstDone_.assign(bursts.size(), false);
    cycleTime_ += dt;
    for (std::size_t i = 0; i < bursts.size(); ++i)
        if (!burstDone_[i] && bursts[i].time <= cycleTime_) {
            burstDone_[i] = true;
            emit(bursts[i].count);
        }
    pending_ += std::max(rateOverTime, 0.0f) * dt;
    // Only whole particles are emitted and the fraction is carried over: at rate 10 and dt 0.016
    // each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    emit(n);
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot carries into the next cycle: with duration 5, a clock at 5.02 goes on
            // from 0.02.
            cycleTime_ = std::fmod(cycleTime_, duration);
            burstDone_.assign(bursts.size(), false);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEmitter::draw(const WorldView& view, const Affine2& world) {
    const bool local = simulationSpace == SimulationSpace::Local;
    drawParticles(view.painter, local ? view.worldToFrame * world : view.worldToFrame,
                  local ? 1.0f : std::abs(transform().lossyScale().x));
}

void ParticleEmitter::drawParticles(Painter& painter, const Affine2& base, float worldScale) const {
    for (const auto& p : particles_) {
        // The index was picked at spawn and `sprites` may have changed since, so it is checked
        // again.
        const Sprite* s = p.sprite >= 0 && p.sprite < static_cast<int>(sprites.size()) ? sprites[p.sprite].get() : nullptr;
        const float w = p.size * worldScale;
        // Size is the width; height follows the sprite's proportions, so a 200 by 100 sprite drawn
        // 0.5 wide is 0.25 high.
        const float h = s && s->size().x > 0 ? w * s->size().y / s->size().x : w;
        const Color c = Color::lerp(startColor, endColor, p.age / p.lifetime);
        sprite_draw::simple(painter, s, base * Affine2::trs(p.position, p.rotation, {1, 1}), {-w / 2, -h / 2, w, h}, c);
    }
}

void ParticleEmitter::dumpFields(nlohmann::json& out) const {
    Renderer::dumpFields(out);
    out["emitting"] = emitting_;
    out["particles"] = particleCount();
    out["rateOverTime"] = rateOverTime;
    out["simulationSpace"] = simulationSpace == SimulationSpace::Local ? "Local" : "World";
}

}  // namespace engine
