/*
 * Builds one sprite per frame description from a shared sheet, then hands out renamed copies by
 * name or all together. The sprites and the descriptions lie in two lists filled in the same
 * order, so one index picks a frame in both.
 */
#include "engine/render/SpriteAtlas.h"

#include <set>

#include "engine/resources/ResourceError.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::shared_ptr<const Sprite> sheet, const std::vector<Frame>& frames) : sheet_(std::move(sheet)), table_(frames) {
    if (!sheet_) throw ResourceError("a sprite atlas needs a sheet");
    std::set<std::string> seen;
    for (const auto& f : frames) {
        if (f.name.empty()) throw ResourceError("a sprite atlas frame has no name");
        if (!seen.insert(f.name).second) throw ResourceError("the sprite atlas names frame '" + f.name + "' twice");
        frames_.push_back(Sprite::fromSheet(sheet_, f.rect, f.pivot, f.name));
    }
}

// Cuts a new sprite from the sheet with the stored rectangle and pivot, so the atlas's own frame
// is not handed out. The path is carried over from that frame.
std::shared_ptr<Sprite> SpriteAtlas::copyOf(std::size_t i) const {
    const Frame& f = table_[i];
    auto copy = Sprite::fromSheet(sheet_, f.rect, f.pivot, f.name + kCopySuffix);
    copy->setPath(frames_[i]->path());
    return copy;
}

std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& name) const {
    // Names are unique after construction, so the first match is the only one.
    for (std::size_t i = 0; i < table_.size(); ++i)
        if (table_[i].name == name) return copyOf(i);
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::getSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(frames_.size());
    for (std::size_t i = 0; i < table_.size(); ++i) out.push_back(copyOf(i));
    return out;
}

std::string SpriteAtlas::frameNameOf(const std::string& copyName) {
    const std::string suffix = kCopySuffix;
    if (copyName.size() >= suffix.size() && copyName.ends_with(suffix))
        return copyName.substr(0, copyName.size() - suffix.size());
    return copyName;
}

}  // namespace engine
