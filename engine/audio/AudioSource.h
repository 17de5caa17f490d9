#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class VoicePool;

/// Plays clips on its object. `play` plays the source's clip (looping if set) and
/// restarts it if it was playing; `playOneShot` adds a clip on top without touching the
/// clip or the looping. What is heard is volume × one-shot scale × the output group's
/// volume chain. A source stops when its object is disabled or destroyed.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// A different clip stops what the source is playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    /// Linear, 0..1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    void play();
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    /// The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    /// Seconds into the clip; 0 when stopped. With a sound device it follows frame time,
    /// so it is as exact as a frame.
    float time() const;
    /// The linear volume the clip is sounding at now, or 0 when it is not playing.
    float effectiveVolume() const;

    std::string typeName() const override { return "AudioSource"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDisable() override { stop(); }

private:
    std::shared_ptr<VoicePool> pool() const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    bool loop_ = false;
    float volume_ = 1;
    std::uint64_t voice_ = 0;
    bool paused_ = false;
    std::vector<std::pair<std::uint64_t, float>> oneShots_;  // voice, volume scale
    std::weak_ptr<VoicePool> pool_;  // of the last clip played
};

}  // namespace engine
