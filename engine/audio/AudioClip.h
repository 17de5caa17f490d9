#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "engine/resources/Resource.h"

namespace engine {

class AudioClipData;
class VoicePool;

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

/// A sound loaded from a .wav or .ogg file. Its length comes from the file's header;
/// the decoded sound ("audio data") can be released and is loaded again when the clip
/// is next played.
class AudioClip : public Resource {
public:
    AudioClip(std::filesystem::path file, AudioFileInfo info, std::weak_ptr<VoicePool> pool);
    ~AudioClip() override;
    std::string kind() const override { return "audio clip"; }

    /// The file name without extension, as the sound tables name clips.
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    /// Seconds.
    float length() const { return static_cast<float>(info_.seconds()); }
    int frequency() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }
    std::uint64_t samples() const { return info_.frames; }

    AudioDataLoadState loadState() const { return state_; }
    /// Decodes the sound if it is not loaded; false when it cannot be.
    bool loadAudioData();
    /// Stops every voice playing this clip and releases the decoded sound.
    void unloadAudioData();

    // --- for the audio system ----------------------------------------------------
    AudioClipData* data() const { return data_.get(); }
    std::weak_ptr<VoicePool> pool() const { return pool_; }
    /// The sound device goes away: release the data it made.
    void dropData();
    /// The sound device that opened late decoded this clip already.
    void adoptData(std::unique_ptr<AudioClipData> data);
    /// The sound device that opened late is still decoding this clip (state Loading until
    /// adoptData; loadAudioData decodes it at once meanwhile).
    void awaitData();

private:
    std::filesystem::path file_;
    std::string name_;
    AudioFileInfo info_;
    std::weak_ptr<VoicePool> pool_;
    std::unique_ptr<AudioClipData> data_;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine
