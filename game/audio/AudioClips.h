#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Resources;
}  // namespace engine

/// Every clip of one sound folder, found by name. A file that cannot be read is logged and
/// left out; of two clips with the same name the later one wins.
class AudioClips {
public:
    AudioClips() = default;
    AudioClips(engine::Resources& resources, const std::string& resouceFolderName);

    int Count() const { return static_cast<int>(Clips.size()); }
    bool HasName(const std::string& souceName) const { return Idx.count(souceName) != 0; }
    /// Null for a name the folder does not hold.
    std::shared_ptr<engine::AudioClip> GetSouce(const std::string& souceName) const;

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    std::map<std::string, std::size_t> Idx;
};
