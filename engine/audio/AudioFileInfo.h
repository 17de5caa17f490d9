#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

/// What a sound file's header tells: enough for a clip's length without decoding it.
struct AudioFileInfo {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    /// Reads a WAV (RIFF) or Ogg (Vorbis or Opus) file; none when it is neither or is damaged.
    static std::optional<AudioFileInfo> probe(const std::filesystem::path& file);
};

}  // namespace engine
