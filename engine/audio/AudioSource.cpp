/*
 * Plays clips by starting voices in a VoicePool and keeping their ids: one for the source's own
 * clip, and a list for one-shots with their volume scales. The pool comes from the clip being
 * played and is held weakly, so each method first checks that it still exists. Setters store the
 * new value and also pass it to the voices already sounding. An id of 0 means no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { stop(); }

std::shared_ptr<VoicePool> AudioSource::pool() const { return pool_.lock(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it. Only the clip's voice is stopped below;
    // one-shots play on.
    if (clip == clip_) return;
    if (auto p = pool(); p && voice_) {
        p->stop(voice_);
        voice_ = 0;
        paused_ = false;
    }
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (auto p = pool(); p && voice_) p->setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto p = pool();
    if (!p) return;
    if (voice_) p->setBaseVolume(voice_, volume_);
    // Each one-shot keeps its own scale so that it can be worked out afresh: a volume of 0.5 and a
    // scale of 0.4 give 0.2.
    for (auto& [id, scale] : oneShots_) p->setBaseVolume(id, volume_ * scale);
}

void AudioSource::setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    auto p = pool();
    if (!p) return;
    if (voice_) p->setGroup(voice_, group_);
    for (auto& [id, scale] : oneShots_) p->setGroup(id, group_);
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        // It would stop again only when next disabled, so it would play on unheeded.
        Log::warning("the disabled audio source on '" + gameObject()->name() + "' cannot play");
        return;
    }
    // The old voice must be stopped before pool_ changes, as its id belongs to the pool it was
    // started in.
    if (auto p = pool(); p && voice_) p->stop(voice_);
    voice_ = 0;
    paused_ = false;
    pool_ = clip_->pool();
    if (auto p = pool()) voice_ = p->start(clip_, loop_, volume_, group_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    auto p = clip->pool().lock();
    if (!p) return;
    pool_ = p;
    // Drops one-shots that have ended, so the list does not grow with every shot.
    std::erase_if(oneShots_, [&](auto& s) { return !p->find(s.first); });
    if (auto id = p->start(std::move(clip), false, volume_ * volumeScale, group_)) oneShots_.emplace_back(id, volumeScale);
}

void AudioSource::stop() {
    if (auto p = pool()) {
        if (voice_) p->stop(voice_);
        for (auto& [id, scale] : oneShots_) p->stop(id);
    }
    // The ids are forgotten even when the pool is gone, so no later call can use them.
    voice_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (auto p = pool()) {
        if (voice_) p->setPaused(voice_, true);
        for (auto& [id, scale] : oneShots_) p->setPaused(id, true);
        // With nothing to pause the source does not count as paused.
        paused_ = voice_ || !oneShots_.empty();
    }
}

void AudioSource::unPause() {
    if (auto p = pool()) {
        if (voice_) p->setPaused(voice_, false);
        for (auto& [id, scale] : oneShots_) p->setPaused(id, false);
    }
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    auto p = pool();
    if (!p || paused_) return false;
    // voice_ keeps its id after the clip has run out, so the pool has to be asked whether the
    // voice still exists.
    if (voice_ && p->find(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](auto& s) { return p->find(s.first) != nullptr; });
}

float AudioSource::time() const {
    auto p = pool();
    const VoicePool::Voice* v = p && voice_ ? p->find(voice_) : nullptr;
    return v ? static_cast<float>(v->position) : 0.0f;
}

float AudioSource::effectiveVolume() const {
    auto p = pool();
    const VoicePool::Voice* v = p && voice_ ? p->find(voice_) : nullptr;
    return v ? v->applied : 0.0f;
}

void AudioSource::dumpFields(nlohmann::json& out) const {
    out["clip"] = clip_ ? clip_->name() : "";
    out["playing"] = isPlaying();
    out["loop"] = loop_;
    out["volume"] = volume_;
    out["time"] = time();
    out["output"] = group_ ? group_->path() : "";
}

}  // namespace engine
