/*
 * Keeps the list of playing voices and ties each to one backend channel. start claims a free
 * channel and returns an id; later calls look the voice up by that id and do nothing once it has
 * ended. advance, meant for once a frame, moves the mixers, then the positions, drops ended voices
 * and passes on changed volumes. When a device arrives late, replaceBackend moves clips and
 * looping voices to it, and adoptDecoded delivers the sounds decoded afterwards. Nothing here
 * locks, so calls must not overlap between threads.
 */
#include "engine/audio/VoicePool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

VoicePool::VoicePool(std::unique_ptr<AudioBackend> backend, int channels)
    : backend_(std::move(backend)), busy_(static_cast<std::size_t>(std::max(channels, 1)), false) {}

VoicePool::~VoicePool() {
    for (auto& v : voices_) backend_->stop(v.channel);
    voices_.clear();
    // Decoded sounds belong to the device and must go before it closes.
    for (AudioClip* c : clips_) c->dropData();
}

// The pointer is good only until voices_ next grows or shrinks.
VoicePool::Voice* VoicePool::lookup(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const VoicePool::Voice* VoicePool::find(VoiceId id) const {
    return const_cast<VoicePool*>(this)->lookup(id);
}

// The product is capped, not its factors: a base volume of 1.5 in a group at 0.5 gives 0.75.
// Changes of 0.0001 or less are not sent, which spares the backend a call per voice and frame.
void VoicePool::applyVolume(Voice& v, bool force) {
    float level = std::max(v.baseVolume, 0.0f) * (v.group ? v.group->effectiveVolume() : 1.0f);
    level = std::min(level, 1.0f);
    if (force || std::abs(level - v.applied) > 1e-4f) {
        backend_->setVolume(v.channel, level);
        v.applied = level;
    }
}

// Returns 0 for a voice that did not start; real ids count up from 1 and are not reused, so an old
// id cannot reach a newer voice.
VoicePool::VoiceId VoicePool::start(std::shared_ptr<AudioClip> clip, bool loop, float baseVolume,
                                    std::shared_ptr<AudioMixerGroup> group) {
    if (!clip) return 0;
    // A one-shot waits for nobody: until the device has its sound it is not heard; a loop
    // decodes at once rather than miss its start.
    if (!loop && clip->loadState() == AudioDataLoadState::Loading) return 0;
    if (!clip->loadAudioData()) return 0;
    auto free = std::find(busy_.begin(), busy_.end(), false);
    if (free == busy_.end()) {
        Log::warning("every sound channel is busy; " + clip->name() + " is not played");
        return 0;
    }
    Voice v;
    v.id = nextId_++;
    v.channel = static_cast<int>(free - busy_.begin());
    v.loop = loop;
    v.baseVolume = baseVolume;
    v.group = std::move(group);
    // The mixer has to be tracked for its blends to advance with the frames.
    if (v.group) trackMixer(v.group->mixer().shared_from_this());
    v.applied = std::min(std::max(baseVolume, 0.0f) * (v.group ? v.group->effectiveVolume() : 1.0f), 1.0f);
    // The channel is marked busy only further down, so a failed start leaves it free.
    if (!backend_->start(v.channel, *clip->data(), loop, v.applied)) return 0;
    // A voice started while the app is in the background takes its channel but holds still until
    // setAllPaused(false).
    if (allPaused_) backend_->setPaused(v.channel, true);
    v.clip = std::move(clip);
    *free = true;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// Frees the channel for reuse without stopping it; callers stop it first or know it has run out.
// Later voices move down one place, so loops must not step their index after this.
void VoicePool::end(std::size_t index) {
    busy_[static_cast<std::size_t>(voices_[index].channel)] = false;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void VoicePool::stop(VoiceId id) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) {
            backend_->stop(voices_[i].channel);
            end(i);
            return;
        }
}

void VoicePool::setPaused(VoiceId id, bool paused) {
    Voice* v = lookup(id);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    // During an app-wide pause only the flag changes; setAllPaused later resumes just the voices
    // whose own flag is clear.
    if (!allPaused_) backend_->setPaused(v->channel, paused);
}

void VoicePool::setLoop(VoiceId id, bool loop) {
    Voice* v = lookup(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    const double length = v->clip->length();
    // The backend needs the time left to end a loop: at 7.5 seconds into a 10 second clip it gets
    // 2.5.
    backend_->setLoop(v->channel, loop, static_cast<float>(std::max(length - v->position, 0.0)));
}

void VoicePool::setBaseVolume(VoiceId id, float volume) {
    if (Voice* v = lookup(id)) {
        v->baseVolume = volume;
        applyVolume(*v, false);
    }
}

void VoicePool::setGroup(VoiceId id, std::shared_ptr<AudioMixerGroup> group) {
    if (Voice* v = lookup(id)) {
        if (group) trackMixer(group->mixer().shared_from_this());
        v->group = std::move(group);
        applyVolume(*v, false);
    }
}

void VoicePool::advance(float seconds) {
    std::erase_if(mixers_, [](auto& w) { return w.expired(); });
    // Mixers go first so that the volumes below use this frame's blend, and they move on even
    // while all voices are paused.
    for (auto& w : mixers_)
        if (auto m = w.lock()) m->advance(seconds);
    if (allPaused_) return;

    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const double length = v.clip->length();
        if (!v.paused) v.position += seconds;
        bool ended;
        // A silent backend reports every channel as playing, so there the clip's length decides
        // the end.
        if (backend_->silent()) {
            ended = !v.loop && v.position >= length;
        } else {
            ended = !backend_->playing(v.channel);
            // Looping was turned on after the voice started once through: go round again.
            if (ended && v.loop && backend_->start(v.channel, *v.clip->data(), true, v.applied)) {
                ended = false;
                v.position = 0;
            }
        }
        if (ended) {
            end(i);
            continue;
        }
        // A loop wraps: 7.5 seconds into a 3 second clip becomes 1.5. A length of zero is skipped,
        // since fmod by zero gives NaN.
        if (length > 0) v.position = v.loop ? std::fmod(v.position, length) : std::min(v.position, length);
        applyVolume(v, false);
        ++i;
    }
}

void VoicePool::setAllPaused(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    for (auto& v : voices_)
        if (!v.paused) backend_->setPaused(v.channel, paused);
}

// Voices stop and clips give up their old sound before backend_ is assigned, because that
// assignment destroys the old device. If two clips share a file, the first takes the decoded sound
// and the second finds a null entry, so it waits or drops its data.
void VoicePool::replaceBackend(std::unique_ptr<AudioBackend> backend,
                               std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded,
                               const std::vector<std::filesystem::path>& coming) {
    for (auto& v : voices_) backend_->stop(v.channel);
    for (AudioClip* c : clips_) {
        auto it = decoded.find(c->file());
        if (it != decoded.end() && it->second) c->adoptData(std::move(it->second));
        else if (std::find(coming.begin(), coming.end(), c->file()) != coming.end()) c->awaitData();
        else c->dropData();
    }
    backend_ = std::move(backend);
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        // One-shots fail the first test and end here, as does a loop that cannot be loaded or
        // started.
        if (v.loop && v.clip->loadAudioData() && backend_->start(v.channel, *v.clip->data(), true, v.applied)) {
            v.position = 0;
            if (allPaused_ || v.paused) backend_->setPaused(v.channel, true);
            ++i;
        } else {
            end(i);
        }
    }
}

// Sounds no clip takes are freed with the map on return.
void VoicePool::adoptDecoded(std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded) {
    for (AudioClip* c : clips_) {
        auto it = decoded.find(c->file());
        // A clip played in a loop meanwhile decoded itself; the spare copy goes.
        if (it != decoded.end() && c->loadState() == AudioDataLoadState::Loading) c->adoptData(std::move(it->second));
    }
}

std::vector<std::filesystem::path> VoicePool::clipFiles() const {
    std::vector<std::filesystem::path> files;
    for (const AudioClip* c : clips_) files.push_back(c->file());
    return files;
}

// Two voices looping the same file give one entry.
std::vector<std::filesystem::path> VoicePool::loopingClipFiles() const {
    std::vector<std::filesystem::path> files;
    for (const Voice& v : voices_)
        if (v.loop && std::find(files.begin(), files.end(), v.clip->file()) == files.end()) files.push_back(v.clip->file());
    return files;
}

void VoicePool::trackMixer(const std::shared_ptr<AudioMixer>& mixer) {
    if (!mixer) return;
    // Adding a mixer twice would advance its blends twice a frame.
    for (auto& w : mixers_)
        if (w.lock() == mixer) return;
    mixers_.push_back(mixer);
}

void VoicePool::removeClip(AudioClip* clip) { std::erase(clips_, clip); }

void VoicePool::clipUnloading(const AudioClip* clip) {
    for (std::size_t i = 0; i < voices_.size();) {
        if (voices_[i].clip.get() == clip) {
            backend_->stop(voices_[i].channel);
            end(i);
        } else {
            ++i;
        }
    }
}

}  // namespace engine
