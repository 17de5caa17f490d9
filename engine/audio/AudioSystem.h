#pragma once
#include <memory>

#include "engine/core/Context.h"

namespace engine {

class AudioMixer;
class VoicePool;

/// The app's sound output: SDL_mixer on the default device (44.1 kHz stereo), or, when
/// headless or when no device opens (a warning says so), silence that still plays:
/// voices start, report their position and end when their clip's length has passed.
/// Clips made by registerAudioResources play through it; it moves voices and mixers on
/// once a frame with unscaled time.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(bool headless, int channels = 32);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Nothing is heard (headless, or no device).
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
    std::shared_ptr<VoicePool> pool_;
};

}  // namespace engine
