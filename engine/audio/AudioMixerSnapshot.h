#pragma once
#include <map>
#include <string>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

/// A named set of group volumes (dB) a mixer can blend to. Groups it does not name
/// go back to their default volume.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::map<std::string, float> volumesDb)
        : mixer_(&mixer), name_(std::move(name)), volumes_(std::move(volumesDb)) {}

    const std::string& name() const { return name_; }
    AudioMixer& mixer() const { return *mixer_; }
    float volumeDbOf(const AudioMixerGroup& group) const;
    /// Blends the mixer to this snapshot over `seconds` (unscaled time; 0 = at once).
    void transitionTo(float seconds);

private:
    AudioMixer* mixer_;
    std::string name_;
    std::map<std::string, float> volumes_;  // by group path
};

}  // namespace engine
