/*
 * Ties one sound file to the voice pool whose backend decodes it, and keeps the decoded data and
 * its load state in step. The clip registers its own address with the pool and takes it back on
 * destruction. It holds the pool weakly, so it may outlive it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::filesystem::path file, AudioFileInfo info, std::weak_ptr<VoicePool> pool)
    : file_(std::move(file)), name_(file_.stem().string()), info_(info), pool_(std::move(pool)) {
    if (auto p = pool_.lock()) p->addClip(this);
}

AudioClip::~AudioClip() {
    // No voice can be playing it: voices hold their clip.
    if (auto p = pool_.lock()) p->removeClip(this);
}

// Only Loaded returns early: a clip that failed before or is still Loading is decoded here and
// now.
bool AudioClip::loadAudioData() {
    if (state_ == AudioDataLoadState::Loaded) return true;
    auto p = pool_.lock();
    if (!p) {
        Log::error("the sound " + name_ + " cannot be loaded: the audio system is gone");
        state_ = AudioDataLoadState::Failed;
        return false;
    }
    state_ = AudioDataLoadState::Loading;
    data_ = p->backend().load(file_);
    state_ = data_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
    return data_ != nullptr;
}

void AudioClip::unloadAudioData() {
    // Comes before the reset, so the pool hears of it while the data still exists.
    if (auto p = pool_.lock()) p->clipUnloading(this);
    data_.reset();
    state_ = AudioDataLoadState::Unloaded;
}

void AudioClip::dropData() {
    data_.reset();
    state_ = AudioDataLoadState::Unloaded;
}

void AudioClip::awaitData() {
    data_.reset();
    state_ = AudioDataLoadState::Loading;
}

void AudioClip::adoptData(std::unique_ptr<AudioClipData> data) {
    data_ = std::move(data);
    // Null counts as Unloaded, not Failed.
    state_ = data_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded;
}

}  // namespace engine
