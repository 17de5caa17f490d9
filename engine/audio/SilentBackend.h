#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing: for headless runs and machines without a sound device. Loading still
/// checks that the file is a sound we can read, so a broken clip fails the same way.
class SilentBackend : public AudioBackend {
public:
    bool silent() const override { return true; }
    std::unique_ptr<AudioClipData> load(const std::filesystem::path& file) override;
    bool start(int, AudioClipData&, bool, float) override { return true; }
    void stop(int) override {}
    void setPaused(int, bool) override {}
    void setVolume(int, float) override {}
    void setLoop(int, bool, float) override {}
    bool playing(int) const override { return true; }
};

}  // namespace engine
