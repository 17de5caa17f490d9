#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/resources/Resource.h"

namespace engine {

/// Groups of sources with volumes in decibels, and snapshots to blend between. Groups
/// and snapshots handed out keep their mixer alive. Volumes only move when the mixer is
/// advanced: the audio system does that once a frame with unscaled time for every mixer
/// it knows (those loaded as resources, tracked, or used by a playing source).
///
/// As a resource it is a JSON record:
///   {"kind": "AudioMixer",
///    "groups": [{"path": "Master"}, {"path": "Master/BGM", "volume": 0, "exposed": "BGMVolume"}],
///    "snapshots": {"all": {"Master/BGM": 0}, "bgm_off": {"Master/BGM": -80}},
///    "startSnapshot": "all"}
class AudioMixer : public Resource, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;
    static float dbToLinear(float db);
    static float linearToDb(float linear);

    static std::shared_ptr<AudioMixer> create();
    /// Throws ResourceError when the record is not a mixer we can build.
    static std::shared_ptr<AudioMixer> fromJson(const nlohmann::json& record);
    std::string kind() const override { return "audio mixer"; }

    /// Adds the group (and any missing parents at 0 dB); an existing group is returned as it is.
    std::shared_ptr<AudioMixerGroup> addGroup(const std::string& path, float volumeDb = 0);
    /// By full path, or by its last part when only one group has it.
    std::shared_ptr<AudioMixerGroup> findGroup(const std::string& pathOrName) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups() const;

    /// Volumes by group path; every path must name a group already added.
    std::shared_ptr<AudioMixerSnapshot> addSnapshot(const std::string& name, std::map<std::string, float> volumesDb);
    std::shared_ptr<AudioMixerSnapshot> findSnapshot(const std::string& name) const;

    /// Lets `parameter` set the group's volume directly.
    bool exposeVolume(const std::string& groupPath, const std::string& parameter);
    /// Sets an exposed volume (dB) at once; snapshots leave that group alone until clearFloat.
    bool setFloat(const std::string& parameter, float db);
    bool getFloat(const std::string& parameter, float& db) const;
    /// Hands the group back to the snapshots (it keeps its volume until the next transition).
    bool clearFloat(const std::string& parameter);

    /// Blends every group from its volume now to the snapshot's over `seconds` (0 = at once).
    /// Volumes move in a straight line in decibels, which is heard as an even fade.
    void transitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    /// Blends to the weighted mean of the snapshots' volumes.
    void transitionToSnapshots(const std::vector<const AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);
    bool transitioning() const { return transition_.active; }
    void advance(float seconds);

private:
    AudioMixer() = default;
    AudioMixerGroup* groupByPath(const std::string& path) const;
    AudioMixerGroup* groupByParameter(const std::string& parameter) const;
    void applyTransition(float t);

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    struct Transition {
        bool active = false;
        float duration = 0, elapsed = 0;
        std::vector<float> from, to;  // by group index
    } transition_;
};

}  // namespace engine
