/*
 * Records effect requests and switch states in plain fields, and decides which sound service a
 * context gets. The lookup returns a provided service first, then the real manager if there is an
 * audio system, and otherwise creates this recorder, whose awake registers it for later calls.
 */
#include "game/audio/RecordingGameSound.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "game/audio/SoundManager.h"

void RecordingGameSound::PlaySE(const std::string& name) {
    last_.push_back(name);
    if (last_.size() > KEPT) last_.pop_front();
}

void RecordingGameSound::PlayLoopSe(const std::string& name) {
    PlaySE(name);
    // The request is noted even with effects off, but it counts as a loop only while they are on.
    if (se_) loops_.push_back(name);
}

void RecordingGameSound::StopSe(const std::string& name) {
    if (auto it = std::find(loops_.begin(), loops_.end(), name); it != loops_.end()) loops_.erase(it);
}

void RecordingGameSound::awake() { context().provide<IGameSound>(this); }

void RecordingGameSound::onDestroy() {
    // Withdrawn only while it is still the registered service, so one provided later stays in
    // place.
    if (context().service<IGameSound>() == this) context().provide<IGameSound>(static_cast<IGameSound*>(nullptr));
}

void RecordingGameSound::dumpFields(nlohmann::json& out) const {
    out["lastSE"] = last_;
    out["loops"] = loops_;
    out["bgm"] = bgm_;
    out["music"] = bgmName_;
    out["se"] = se_;
    out["bgmName"] = bgmName_;
}

IGameSound& IGameSound::get(engine::Context& ctx) {
    if (IGameSound* s = ctx.service<IGameSound>()) return *s;
    if (ctx.service<engine::AudioSystem>()) return SoundManager::instance(ctx).sound();
    auto* o = engine::GameObject::create(ctx, "GameSound");
    o->dontDestroyOnLoad();
    // Awake provides the recorder at once: the object is active.
    return *o->addComponent<RecordingGameSound>();
}

IGameSound& IGameSound::get() { return get(engine::Context::current()); }
