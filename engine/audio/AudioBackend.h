#pragma once
#include <filesystem>
#include <memory>

namespace engine {

/// A clip's decoded sound as one backend holds it.
class AudioClipData {
public:
    virtual ~AudioClipData() = default;
};

/// The sound device behind the voice pool: SDL_mixer channels, or silence. Channels are
/// numbered 0 .. count-1 and chosen by the pool. Volumes are linear, 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Nothing is heard; the pool's own clock says when a voice ends.
    virtual bool silent() const = 0;
    /// Null (and logged) when the file cannot be decoded.
    virtual std::unique_ptr<AudioClipData> load(const std::filesystem::path& file) = 0;
    virtual bool start(int channel, AudioClipData& data, bool loop, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void setPaused(int channel, bool paused) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    /// Turning looping off lets the current pass (`secondsLeft`) finish.
    virtual void setLoop(int channel, bool loop, float secondsLeft) = 0;
    /// False once the channel has finished on its own.
    virtual bool playing(int channel) const = 0;
};

}  // namespace engine
