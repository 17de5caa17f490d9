#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <map>
#include <vector>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace engine {

struct AudioSystem::Opening {
    // The sounds playing in a loop when the device was asked for (the music), decoded first
    // so that they go on as soon as possible; the rest follow one by one.
    std::vector<std::filesystem::path> first, rest;
    int channels = 0;
    std::unique_ptr<AudioBackend> backend;
    // Decodes for the device after the pool has taken it over; it outlives this thread.
    AudioBackend* loader = nullptr;
    std::mutex mutex;
    // Declared after the backend, so the sounds it decoded go before it closes.
    std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded;
    std::atomic<bool> ready{false}, done{false}, cancel{false};
    bool handedOver = false;
    SDL_Thread* thread = nullptr;

    void decode(const std::filesystem::path& f) {
        auto data = loader->load(f);
        std::lock_guard lock(mutex);
        decoded[f] = std::move(data);
    }
    auto takeDecoded() {
        std::lock_guard lock(mutex);
        return std::exchange(decoded, {});
    }

    // An SDL thread, so that what SDL keeps per thread goes with it.
    static int run(void* self) {
        auto& o = *static_cast<Opening*>(self);
        o.backend = openMixerBackend(o.channels);
        o.loader = o.backend.get();
        if (o.loader)
            for (const auto& f : o.first) o.decode(f);
        o.ready = true;
        if (o.loader)
            for (const auto& f : o.rest)
                if (!o.cancel) o.decode(f);
        o.done = true;
        return 0;
    }
};

AudioSystem::AudioSystem(bool headless, int channels)
    : headless_(headless), channels_(channels),
      pool_(std::make_shared<VoicePool>(std::make_unique<SilentBackend>(), channels)) {}

AudioSystem::~AudioSystem() {
    // A device still opening is waited for (what is left to decode is not) and closed with the rest.
    if (opening_ && opening_->thread) {
        opening_->cancel = true;
        SDL_WaitThread(opening_->thread, nullptr);
    }
}

void AudioSystem::openDevice() {
    if (headless_ || asked_) return;
    asked_ = true;
    // The clips loaded so far are decoded for the device on the same thread, the loops first.
    auto o = std::make_unique<Opening>();
    o->first = pool_->loopingClipFiles();
    for (auto& f : pool_->clipFiles())
        if (std::find(o->first.begin(), o->first.end(), f) == o->first.end()) o->rest.push_back(f);
    o->channels = channels_;
    o->thread = SDL_CreateThread(&Opening::run, "sound device", o.get());
    if (!o->thread) {
        Log::warning(std::string("cannot start the sound device's thread (") + SDL_GetError() + "); opening it here");
        Opening::run(o.get());
    }
    opening_ = std::move(o);
}

void AudioSystem::handOver() {
    Opening& o = *opening_;
    if (!o.handedOver) {
        o.handedOver = true;
        if (!o.backend) return;
        // What the thread is still decoding comes in later; until then those clips wait for it.
        std::lock_guard lock(o.mutex);
        std::vector<std::filesystem::path> coming;
        for (const auto& f : o.rest)
            if (!o.decoded.count(f)) coming.push_back(f);
        pool_->replaceBackend(std::move(o.backend), std::exchange(o.decoded, {}), coming);
        return;
    }
    if (o.loader) pool_->adoptDecoded(o.takeDecoded());
}

void AudioSystem::finishOpening() {
    if (!opening_) return;
    if (opening_->thread) SDL_WaitThread(opening_->thread, nullptr);
    opening_->thread = nullptr;
    handOver();
    if (opening_->handedOver) handOver();  // the clips decoded after the device was taken over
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
    else if (opening_ && opening_->ready) handOver();
    pool_->advance(unscaledDeltaTime);
}
void AudioSystem::setPaused(bool paused) { pool_->setAllPaused(paused); }
void AudioSystem::track(const std::shared_ptr<AudioMixer>& mixer) { pool_->trackMixer(mixer); }
std::size_t AudioSystem::playingVoiceCount() const { return pool_->playingCount(); }

}  // namespace engine
