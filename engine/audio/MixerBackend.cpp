#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ChunkData : AudioClipData {
    explicit ChunkData(Mix_Chunk* c) : chunk(c) {}
    ~ChunkData() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* chunk;
};

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool silent() const override { return false; }
    std::unique_ptr<AudioClipData> load(const std::filesystem::path& file) override {
        Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
        if (!c) {
            Log::error("cannot decode the sound " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
        return std::make_unique<ChunkData>(c);
    }
    bool start(int channel, AudioClipData& data, bool loop, float volume) override {
        Mix_Volume(channel, mixVolume(volume));
        if (Mix_PlayChannel(channel, static_cast<ChunkData&>(data).chunk, loop ? -1 : 0) < 0) {
            Log::error(std::string("cannot play a sound: ") + Mix_GetError());
            return false;
        }
        return true;
    }
    void stop(int channel) override { Mix_HaltChannel(channel); }
    void setPaused(int channel, bool paused) override {
        if (paused) Mix_Pause(channel);
        else Mix_Resume(channel);
    }
    void setVolume(int channel, float volume) override { Mix_Volume(channel, mixVolume(volume)); }
    void setLoop(int channel, bool loop, float secondsLeft) override {
        // A looping channel cannot be told to stop looping, only to halt after a while.
        Mix_ExpireChannel(channel, loop ? -1 : std::max(1, static_cast<int>(secondsLeft * 1000.0f)));
    }
    bool playing(int channel) const override { return Mix_Playing(channel) != 0; }
};
}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_OPUS;
    if ((Mix_Init(wanted) & MIX_INIT_OGG) == 0) Log::warning(std::string("Ogg sounds cannot be decoded: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("cannot open the sound device (") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
