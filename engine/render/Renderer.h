#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera;
class Painter;

/// What a world renderer is given to draw for one camera.
struct WorldView {
    Painter& painter;
    const Camera& camera;
    /// World units to frame pixels (origin top left, y down).
    Affine2 worldToFrame;
};

/// Something a camera draws in the world: sprites, particles. Renderers draw in
/// increasing `sortingOrder`; equal orders keep the order of the object tree (parents
/// before children, siblings in order).
class Renderer : public Component {
public:
    int sortingOrder = 0;
    /// 0..31, drawn by the cameras whose culling mask has this bit.
    int renderLayer = 0;

    /// Draws with the object's local-to-world matrix `world`. Drawing changes no state.
    virtual void draw(const WorldView& view, const Affine2& world) = 0;

    std::string typeName() const override { return "Renderer"; }
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
