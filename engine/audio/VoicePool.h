#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

/// The playing sounds of one audio system, one backend channel each. Sources and clips
/// hold it weakly, so either may outlive the system. Positions are kept here, advanced
/// by frame time: the backend only says when a channel ran out.
class VoicePool {
public:
    using VoiceId = std::uint64_t;
    struct Voice {
        VoiceId id = 0;
        int channel = -1;
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<AudioMixerGroup> group;
        bool loop = false;
        bool paused = false;
        double position = 0;  ///< seconds into the clip
        float baseVolume = 1;  ///< the source's volume (times the one-shot scale)
        float applied = -1;  ///< the linear volume last given to the channel
    };

    VoicePool(std::unique_ptr<AudioBackend> backend, int channels);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    AudioBackend& backend() { return *backend_; }
    int channelCount() const { return static_cast<int>(busy_.size()); }

    /// 0 when the clip cannot be loaded or every channel is taken (logged), and for a
    /// one-shot of a clip whose sound is still being decoded for the device.
    VoiceId start(std::shared_ptr<AudioClip> clip, bool loop, float baseVolume, std::shared_ptr<AudioMixerGroup> group);
    void stop(VoiceId id);
    void setPaused(VoiceId id, bool paused);
    void setLoop(VoiceId id, bool loop);
    void setBaseVolume(VoiceId id, float volume);
    void setGroup(VoiceId id, std::shared_ptr<AudioMixerGroup> group);
    /// Null once the voice has ended.
    const Voice* find(VoiceId id) const;
    std::size_t playingCount() const { return voices_.size(); }

    /// One frame of real time: mixers blend, voices move on, end, and get their volumes.
    void advance(float seconds);
    /// The whole app went to the background.
    void setAllPaused(bool paused);
    bool allPaused() const { return allPaused_; }

    /// The sound device opened late: it takes over from the current backend. Clips take
    /// their sound from `decoded` (by file) or decode again when next played; looping
    /// voices start over on the new device, one-shots that began before it are not heard.
    /// Clips of the files in `coming` wait for their sound (adoptDecoded) instead.
    void replaceBackend(std::unique_ptr<AudioBackend> backend,
                        std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded,
                        const std::vector<std::filesystem::path>& coming = {});
    /// Sounds decoded for the device after it took over, for the clips waiting for them.
    void adoptDecoded(std::map<std::filesystem::path, std::unique_ptr<AudioClipData>> decoded);
    /// The files of the clips loaded now, and of those playing in a loop.
    std::vector<std::filesystem::path> clipFiles() const;
    std::vector<std::filesystem::path> loopingClipFiles() const;

    void trackMixer(const std::shared_ptr<AudioMixer>& mixer);
    void addClip(AudioClip* clip) { clips_.push_back(clip); }
    void removeClip(AudioClip* clip);
    /// Ends every voice playing the clip, before its data goes.
    void clipUnloading(const AudioClip* clip);

private:
    Voice* lookup(VoiceId id);
    void end(std::size_t index);
    void applyVolume(Voice& v, bool force);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<bool> busy_;
    std::vector<Voice> voices_;
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
    std::vector<AudioClip*> clips_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
};

}  // namespace engine
