#pragma once
#include <memory>

#include "engine/core/Context.h"

namespace engine {

class AudioMixer;
class VoicePool;

/// The app's sound output: SDL_mixer on the default device (44.1 kHz stereo), or, when
/// headless or when no device opens (a warning says so), silence that still plays:
/// voices start, report their position and end when their clip's length has passed.
/// The system starts silent; openDevice looks for the device on a thread of its own
/// (probing sound servers takes a tenth of a second), which then decodes the clips loaded
/// so far: the loops playing (the music) first, and a frame's tick hands over to the device
/// as soon as they are ready; the other clips follow as they are decoded, and a one-shot of
/// a clip still decoding is not heard.
/// Clips made by registerAudioResources play through it; it moves voices and mixers on
/// once a frame with unscaled time.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(bool headless, int channels = 32);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Starts opening the sound device in the background; nothing when headless or asked before.
    void openDevice();
    /// Waits until the device has opened or failed and hands over to it (tests, shutdown).
    void finishOpening();
    /// Nothing is heard (headless, no device, or not open yet).
    bool silent() const;
    int channelCount() const;
    /// Provides the system to `ctx` and ticks with its frames.
    void install(Context& ctx);
    void uninstall(Context& ctx);

    void tick(float deltaTime, float unscaledDeltaTime) override;
    /// The app went to the background: every voice holds still until it comes back.
    void setPaused(bool paused);
    /// Blends of this mixer move on with the frames even before a source plays through it.
    void track(const std::shared_ptr<AudioMixer>& mixer);
    std::size_t playingVoiceCount() const;

    const std::shared_ptr<VoicePool>& pool() const { return pool_; }

private:
    /// What the opening thread hands back.
    struct Opening;
    /// The pool takes over the device once the loops are decoded, then each clip as it comes.
    void handOver();

    bool headless_;
    int channels_;
    bool asked_ = false;
    std::shared_ptr<VoicePool> pool_;
    std::unique_ptr<Opening> opening_;
};

}  // namespace engine
