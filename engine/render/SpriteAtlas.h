#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resource.h"

namespace engine {

/// Frames packed on one sheet, each with its name, rectangle and pivot. Every frame
/// draws with the sheet's textures, so a whole animation costs one texture.
///
/// Stored as a "SpriteAtlas" record: {"sheet": "<sprite path>", "frames": [{"name": "...",
/// "rect": [x, y, w, h], "pivot": [x, y]}, ...]}, rectangles in reference pixels of the
/// sheet from its top left, pivots 0..1 with y up (centre when left out).
class SpriteAtlas : public Resource {
public:
    struct Frame {
        std::string name;
        Rect rect;
        Vec2 pivot{0.5f, 0.5f};
    };

    /// Throws ResourceError when a frame lies outside the sheet or a name is empty or repeated.
    SpriteAtlas(std::shared_ptr<const Sprite> sheet, const std::vector<Frame>& frames);

    std::string kind() const override { return "sprite atlas"; }

    int spriteCount() const { return static_cast<int>(frames_.size()); }
    /// The frames themselves, in the atlas's order.
    const std::vector<std::shared_ptr<Sprite>>& frames() const { return frames_; }
    const Sprite& sheet() const { return *sheet_; }

    /// A copy of the frame named `name`, called "<name>(Clone)"; null when there is none.
    std::shared_ptr<Sprite> getSprite(const std::string& name) const;
    /// Copies of every frame, in the atlas's order.
    std::vector<std::shared_ptr<Sprite>> getSprites() const;

    /// What a copy's name carries after its frame's name.
    static constexpr const char* kCopySuffix = "(Clone)";
    /// The frame name of a copy (the name itself when it carries no copy suffix).
    static std::string frameNameOf(const std::string& copyName);

private:
    std::shared_ptr<Sprite> copyOf(std::size_t i) const;

    std::shared_ptr<const Sprite> sheet_;
    std::vector<std::shared_ptr<Sprite>> frames_;
    std::vector<Frame> table_;
};

}  // namespace engine
