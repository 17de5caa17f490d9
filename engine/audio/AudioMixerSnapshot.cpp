/*
 * Looks up a group's target volume by its full path, and hands transitions to the mixer that owns
 * the snapshot.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioMixerSnapshot::volumeDbOf(const AudioMixerGroup& group) const {
    auto it = volumes_.find(group.path());
    return it == volumes_.end() ? group.defaultVolumeDb() : it->second;
}

void AudioMixerSnapshot::transitionTo(float seconds) { mixer_->transitionTo(*this, seconds); }

}  // namespace engine
