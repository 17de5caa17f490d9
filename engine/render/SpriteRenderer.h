#pragma once
#include <memory>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite at its object's world position, scale and rotation, at the sprite's
/// world size (100 reference pixels per unit) around its pivot.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite; alpha included.
    Color color = Color::white();
    /// Mirrored about the pivot.
    bool flipX = false;
    bool flipY = false;
    /// Drawn at this world size instead of the sprite's own; a sprite with a border is
    /// then 9-sliced.
    std::optional<Vec2> size;

    /// The world size it is drawn at before the object's scale.
    Vec2 drawSize() const;

    void draw(const WorldView& view, const Affine2& world) override;
    std::string typeName() const override { return "SpriteRenderer"; }
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
