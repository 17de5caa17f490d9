#pragma once

namespace engine {

class AudioSystem;
class Resources;

/// Teaches `resources` to load .ogg and .wav files as AudioClips that play through
/// `audio` (their data decoded at once), and "AudioMixer" records as AudioMixers that
/// `audio` keeps blending.
void registerAudioResources(Resources& resources, AudioSystem& audio);

}  // namespace engine
