#include "game/audio/AudioClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

AudioClips::AudioClips(engine::Resources& resources, const std::string& resouceFolderName) {
    for (const std::string& item : resources.folderItems(resouceFolderName)) {
        // tryLoad logs what is wrong with the file; the rest of the folder still loads.
        auto clip = resources.tryLoad<engine::AudioClip>(item);
        if (!clip) continue;
        Idx[clip->name()] = Clips.size();
        Clips.push_back(std::move(clip));
    }
}

std::shared_ptr<engine::AudioClip> AudioClips::GetSouce(const std::string& souceName) const {
    auto it = Idx.find(souceName);
    return it == Idx.end() ? nullptr : Clips[it->second];
}
