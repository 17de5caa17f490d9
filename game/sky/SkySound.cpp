/*
 * Plays one looping effect at a time on an audio source created at the first sound. Both calls
 * append a Request whatever the outcome, and its played flag tells whether the call reached the
 * source.
 */
#include "game/sky/SkySound.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"

engine::AudioSource* SkySound::source() {
    if (!source_) source_ = gameObject()->addComponent<engine::AudioSource>();
    return source_;
}

void SkySound::PlayLoopSe(const std::string& name) {
    Request r{"PlayLoopSe", name, false};
    // With effects off or no such clip, the source is left alone, so a loop already running
    // continues.
    if (context().settings().getInt(SE_PRFX_PP, 1) == 1)
        if (auto clip = context().resources().tryLoad<engine::AudioClip>("Sounds/SE/" + name)) {
            engine::AudioSource* s = source();
            s->stop();
            s->setClip(std::move(clip));
            s->setLoop(true);
            s->play();
            r.played = true;
        }
    Requests.push_back(std::move(r));
}

void SkySound::StopSe(const std::string& name) {
    Request r{"StopSe", name, false};
    // Stops only when the loaded clip bears this name, so a late stop for one effect cannot
    // silence another that replaced it.
    if (source_ && source_->clip() && source_->clip()->name() == name) {
        source_->stop();
        source_->setLoop(false);
        source_->setClip(nullptr);
        r.played = true;
    }
    Requests.push_back(std::move(r));
}

bool SkySound::IsPlaying() const { return source_ && source_->isPlaying(); }

void SkySound::dumpFields(nlohmann::json& out) const {
    auto& list = out["Requests"] = nlohmann::json::array();
    for (const Request& r : Requests) list.push_back({{"op", r.op}, {"name", r.name}, {"played", r.played}});
    out["playing"] = IsPlaying();
}
