#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(bool headless, int channels) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) backend = openMixerBackend(channels);
    if (!backend) backend = std::make_unique<SilentBackend>();
    pool_ = std::make_shared<VoicePool>(std::move(backend), channels);
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::silent() const { return pool_->backend().silent(); }
int AudioSystem::channelCount() const { return pool_->channelCount(); }

void AudioSystem::install(Context& ctx) {
    ctx.provide<AudioSystem>(this);
    ctx.addSystem(this);
}

void AudioSystem::uninstall(Context& ctx) {
    if (ctx.service<AudioSystem>() == this) ctx.provide<AudioSystem>(nullptr);
    ctx.removeSystem(this);
}

void AudioSystem::tick(float, float unscaledDeltaTime) { pool_->advance(unscaledDeltaTime); }
void AudioSystem::setPaused(bool paused) { pool_->setAllPaused(paused); }
void AudioSystem::track(const std::shared_ptr<AudioMixer>& mixer) { pool_->trackMixer(mixer); }
std::size_t AudioSystem::playingVoiceCount() const { return pool_->playingCount(); }

}  // namespace engine
