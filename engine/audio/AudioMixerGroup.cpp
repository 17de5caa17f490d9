/*
 * Splits a group's name from its path and turns its decibels into the linear factor that sources
 * are scaled by.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string path, AudioMixerGroup* parent, float volumeDb)
    : mixer_(&mixer), path_(std::move(path)), parent_(parent), defaultDb_(volumeDb), volumeDb_(volumeDb) {
    auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

float AudioMixerGroup::linearVolume() const { return AudioMixer::dbToLinear(volumeDb_); }

float AudioMixerGroup::effectiveVolume() const {
    float v = 1;
    // With Master at -20 dB and Master/BGM at -20 dB this gives 0.1 * 0.1 = 0.01; one silent
    // parent silences all below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) v *= g->linearVolume();
    return v;
}

}  // namespace engine
