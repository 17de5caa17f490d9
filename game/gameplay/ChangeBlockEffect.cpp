/*
 * Restarts a set of particle emitters together and reports once when the last has stopped. update
 * polls for that end, and only while a callback is waiting.
 */
#include "game/gameplay/ChangeBlockEffect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/ParticleEmitter.h"

namespace Assets::Scripts::GameSean {

void ChangeBlockEffect::Show(std::function<void()> endAnimeCallBack) {
    EndAnimeCallBack = std::move(endAnimeCallBack);
    for (engine::ParticleEmitter* e : Objs) {
        e->stop();
        e->clear();
        e->play();
    }
}

bool ChangeBlockEffect::isPlaying() const {
    return std::any_of(Objs.begin(), Objs.end(), [](const engine::ParticleEmitter* e) { return !e->isStopped(); });
}

void ChangeBlockEffect::update() {
    if (!EndAnimeCallBack || isPlaying()) return;
    // The member is emptied before the call, so the callback may call Show with a new callback
    // without losing it.
    std::function<void()> cb = std::move(EndAnimeCallBack);
    EndAnimeCallBack = nullptr;
    cb();
}

void ChangeBlockEffect::dumpFields(nlohmann::json& out) const {
    int particles = 0;
    for (const engine::ParticleEmitter* e : Objs) particles += e->particleCount();
    out["playing"] = isPlaying();
    out["particles"] = particles;
}

}  // namespace Assets::Scripts::GameSean
