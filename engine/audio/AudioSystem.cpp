#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <vector>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace engine {

struct AudioSystem::Opening {
    std::vector<std::filesystem::path> files;
    int channels = 0;
    std::unique_ptr<AudioBackend> backend;
    // Declared after the backend, so the sounds it decoded go before it closes.
    std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded;
    std::atomic<bool> done{false};
    SDL_Thread* thread = nullptr;

    // An SDL thread, so that what SDL keeps per thread goes with it.
    static int run(void* self) {
        auto& o = *static_cast<Opening*>(self);
        o.backend = openMixerBackend(o.channels);
        if (o.backend)
            for (const auto& f : o.files) o.decoded[f] = o.backend->load(f);
        o.done = true;
        return 0;
    }
};

AudioSystem::AudioSystem(bool headless, int channels)
    : headless_(headless), channels_(channels),
      pool_(std::make_shared<VoicePool>(std::make_unique<SilentBackend>(), channels)) {}

AudioSystem::~AudioSystem() {
    // A device still opening is waited for and closed with the rest.
    if (opening_ && opening_->thread) SDL_WaitThread(opening_->thread, nullptr);
}

void AudioSystem::openDevice() {
    if (headless_ || asked_) return;
    asked_ = true;
    // The clips loaded so far are decoded for the device on the same thread.
    auto o = std::make_unique<Opening>();
    o->files = pool_->clipFiles();
    o->channels = channels_;
    o->thread = SDL_CreateThread(&Opening::run, "sound device", o.get());
    if (!o->thread) {
        Log::warning(std::string("cannot start the sound device's thread (") + SDL_GetError() + "); opening it here");
        Opening::run(o.get());
    }
    opening_ = std::move(o);
}

void AudioSystem::finishOpening() {
    if (!opening_) return;
    if (opening_->thread) SDL_WaitThread(opening_->thread, nullptr);
    opening_->thread = nullptr;
    if (opening_->backend) pool_->replaceBackend(std::move(opening_->backend), std::move(opening_->decoded));
    opening_.reset();
}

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

void AudioSystem::tick(float, float unscaledDeltaTime) {
    if (opening_ && opening_->done) finishOpening();
    pool_->advance(unscaledDeltaTime);
}
void AudioSystem::setPaused(bool paused) { pool_->setAllPaused(paused); }
void AudioSystem::track(const std::shared_ptr<AudioMixer>& mixer) { pool_->trackMixer(mixer); }
std::size_t AudioSystem::playingVoiceCount() const { return pool_->playingCount(); }

}  // namespace engine
