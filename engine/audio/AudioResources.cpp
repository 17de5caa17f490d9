/*
 * Registers loaders that turn sound files into decoded clips and JSON records into mixers. Both
 * kinds of loader share the audio system's voice pool, and a file that cannot be used ends in a
 * ResourceError.
 */
#include "engine/audio/AudioResources.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoicePool.h"
#include "engine/resources/Resources.h"

namespace engine {

void registerAudioResources(Resources& resources, AudioSystem& audio) {
    // Held weakly, so the loaders stored in the resources do not keep the pool alive.
    std::weak_ptr<VoicePool> pool = audio.pool();
    auto loadClip = [pool](const std::string& path, const std::filesystem::path& file) -> std::shared_ptr<Resource> {
        auto info = AudioFileInfo::probe(file);
        if (!info) throw ResourceError("resource '" + path + "' is not a WAV or Ogg sound we can read");
        auto clip = std::make_shared<AudioClip>(file, *info, pool);
        // Clips are decoded when loaded, so the first play does not stall a frame.
        if (!clip->loadAudioData()) throw ResourceError("resource '" + path + "' cannot be decoded");
        return clip;
    };
    resources.registerLoader(".ogg", loadClip);
    resources.registerLoader(".wav", loadClip);
    resources.registerRecordKind("AudioMixer", [pool](const std::string&, const nlohmann::json& data) {
        auto mixer = AudioMixer::fromJson(data);
        // Tracking lets the pool advance the mixer's blends. Without a pool the mixer still loads.
        if (auto p = pool.lock()) p->trackMixer(mixer);
        return mixer;
    });
}

}  // namespace engine
