/*
 * Plays clips through SDL_mixer, calling it by function pointers looked up at run time.
 * openMixerBackend fills a Mixer table, starts SDL audio, the decoders and the device in that
 * order, undoing the earlier steps if the device fails, and copies the table into a MixerBackend.
 * There, load decodes a file into a ChunkData, start puts that chunk on a numbered channel, and
 * the volume, pause and loop calls then address the channel. Chunks are freed through the same
 * library, so they have to go before the backend closes the device.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {
/// The SDL_mixer functions the game calls, found in the library loaded at run time. The types
/// come from SDL_mixer's header; the game does not link the library itself.
struct Mixer {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_ExpireChannel) expireChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

    static std::optional<Mixer> load(const std::vector<std::string>& libraries, std::string& error) {
        auto lib = SharedLibrary::open(libraries);
        Mixer m;
        // The chain stops at the first name that does not resolve, and a partly filled table is
        // not returned, so the code using a Mixer needs no null checks on its pointers.
        const bool all = lib.resolve(m.init, "Mix_Init") && lib.resolve(m.quit, "Mix_Quit") &&
                         lib.resolve(m.openAudio, "Mix_OpenAudio") && lib.resolve(m.closeAudio, "Mix_CloseAudio") &&
                         lib.resolve(m.allocateChannels, "Mix_AllocateChannels") && lib.resolve(m.loadWav, "Mix_LoadWAV") &&
                         lib.resolve(m.freeChunk, "Mix_FreeChunk") && lib.resolve(m.playChannel, "Mix_PlayChannel") &&
                         lib.resolve(m.haltChannel, "Mix_HaltChannel") && lib.resolve(m.expireChannel, "Mix_ExpireChannel") &&
                         lib.resolve(m.pause, "Mix_Pause") && lib.resolve(m.resume, "Mix_Resume") &&
                         lib.resolve(m.volume, "Mix_Volume") && lib.resolve(m.playing, "Mix_Playing");
        if (all) return m;
        error = lib.error();
        return std::nullopt;
    }
};

// Owns one decoded chunk. It carries the free function along because clip data is destroyed
// through its base type, with no backend at hand.
struct ChunkData : AudioClipData {
    ChunkData(Mix_Chunk* c, decltype(&Mix_FreeChunk) f) : chunk(c), free(f) {}
    ~ChunkData() override { free(chunk); }
    Mix_Chunk* chunk;
    decltype(&Mix_FreeChunk) free;
};

// Maps 0 to 1 onto SDL_mixer's 0 to 128, to the nearest step: 0.5 gives 64 and 1.7 is held at 128.
// The lower bound matters too, as Mix_Volume takes a negative value as a question and changes
// nothing.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerBackend : public AudioBackend {
public:
    explicit MixerBackend(const Mixer& mix) : mix_(mix) {}
    ~MixerBackend() override {
        // Channel -1 means all channels. Nothing may still be reading a chunk when the device
        // closes; the rest undoes openMixerBackend in reverse order.
        mix_.haltChannel(-1);
        mix_.closeAudio();
        mix_.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool silent() const override { return false; }
    std::unique_ptr<AudioClipData> load(const std::filesystem::path& file) override {
        Mix_Chunk* c = mix_.loadWav(file.string().c_str());
        if (!c) {
            Log::error("cannot decode the sound " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
        return std::make_unique<ChunkData>(c, mix_.freeChunk);
    }
    bool start(int channel, AudioClipData& data, bool loop, float volume) override {
        // A channel keeps its volume from one sound to the next, so it is set before playing, or
        // the start could be heard at the previous voice's level.
        mix_.volume(channel, mixVolume(volume));
        // A repeat count of -1 loops without end, 0 plays once. The cast is unchecked: the data
        // must come from this backend's load.
        if (mix_.playChannel(channel, static_cast<ChunkData&>(data).chunk, loop ? -1 : 0) < 0) {
            Log::error(std::string("cannot play a sound: ") + Mix_GetError());
            return false;
        }
        return true;
    }
    void stop(int channel) override { mix_.haltChannel(channel); }
    void setPaused(int channel, bool paused) override {
        if (paused) mix_.pause(channel);
        else mix_.resume(channel);
    }
    void setVolume(int channel, float volume) override { mix_.volume(channel, mixVolume(volume)); }
    // With 2.5 seconds left the channel halts after 2500 ms. The floor of 1 ms is needed because
    // SDL_mixer reads 0 or less as no limit. Turning looping on only lifts that limit: a sound
    // started once still runs out, and VoicePool::advance starts it again.
    void setLoop(int channel, bool loop, float secondsLeft) override {
        // A looping channel cannot be told to stop looping, only to halt after a while.
        mix_.expireChannel(channel, loop ? -1 : std::max(1, static_cast<int>(secondsLeft * 1000.0f)));
    }
    // SDL_mixer counts a paused channel as playing, so pausing does not end a voice.
    bool playing(int channel) const override { return mix_.playing(channel) != 0; }

private:
    Mixer mix_;
};
}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(int channels, const std::vector<std::string>& libraries) {
    std::string error;
    const auto mix = Mixer::load(libraries, error);
    if (!mix) {
        Log::warning("the sound mixer library cannot be loaded (" + error + "); the game runs silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_OPUS;
    // Mix_Init returns the decoders that are ready. Missing Ogg support is only a warning, and the
    // device still opens for other formats.
    if ((mix->init(wanted) & MIX_INIT_OGG) == 0) Log::warning(std::string("Ogg sounds cannot be decoded: ") + Mix_GetError());
    // The buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("cannot open the sound device (") + Mix_GetError() + "); the game runs silent");
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer starts with 8 channels; the numbers passed to start must lie below the count set
    // here.
    mix->allocateChannels(channels);
    return std::make_unique<MixerBackend>(*mix);
}

}  // namespace engine
