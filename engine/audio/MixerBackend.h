#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// SDL_mixer's library, loaded when the sound device is first opened rather than linked: it
/// brings about two dozen decoder and sound-server libraries the first frame does not need.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

/// SDL_mixer on the default sound device (44.1 kHz stereo) with `channels` channels, from the
/// first of `libraries` that loads; null, with a warning logged, when the library cannot be
/// loaded or no device can be opened (the game then runs silent).
std::unique_ptr<AudioBackend> openMixerBackend(int channels, const std::vector<std::string>& libraries = {kMixerLibrary});

}  // namespace engine
