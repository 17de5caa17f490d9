#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// SDL_mixer on the default sound device (44.1 kHz stereo) with `channels` channels;
/// null, with a warning logged, when no device can be opened.
std::unique_ptr<AudioBackend> openMixerBackend(int channels);

}  // namespace engine
