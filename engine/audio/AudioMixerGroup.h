#pragma once
#include <string>

namespace engine {

class AudioMixer;

/// One group of a mixer ("Master", "Master/BGM"). Its volume is an attenuation in
/// decibels: 0 dB leaves the sound as it is, -80 dB and below is silence, up to +20 dB
/// amplifies. What a source in the group is heard at is the product of the linear
/// volumes of the group and all its parents.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string path, AudioMixerGroup* parent, float volumeDb);

    /// The last part of the path: "BGM" for "Master/BGM".
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& mixer() const { return *mixer_; }

    float volumeDb() const { return volumeDb_; }
    /// The volume the group was made with; snapshots that do not name the group use it.
    float defaultVolumeDb() const { return defaultDb_; }
    /// This group alone, 0..10.
    float linearVolume() const;
    /// This group and its parents multiplied.
    float effectiveVolume() const;
    /// The exposed parameter that sets this group's volume ("" when not exposed).
    const std::string& exposedName() const { return exposed_; }

private:
    friend class AudioMixer;
    AudioMixer* mixer_;
    std::string path_, name_, exposed_;
    AudioMixerGroup* parent_;
    float defaultDb_, volumeDb_;
    /// Set through its exposed parameter: snapshots leave it alone until cleared.
    bool held_ = false;
};

}  // namespace engine
