#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/ScreenGeometry.h"

namespace engine {

class Context;

/// An orthographic camera looking down the z axis from its object's position (its
/// rotation and scale are not used). `size` is half the height it shows in world
/// units; `viewport` is the part of the game area it draws into, normalised 0..1
/// with the origin at the bottom left. Cameras draw in increasing `depth`, each one
/// first clearing its viewport when its clear flags say so.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float size = 5;
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor = Color::black();
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;
    /// Draws into the whole frame, bars included, instead of the game area; `viewport` is
    /// then not used. For backgrounds that should show in the bars of any window.
    bool fillsFrame = false;
    /// Bit n: draws the renderers of render layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    /// The active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();
    static Camera* main(const Context& ctx);

    /// The viewport in screen pixels (origin bottom left, y up).
    Rect pixelRect() const;
    Rect pixelRect(const ScreenGeometry& g) const;
    float aspect() const;
    float pixelsPerUnit() const;
    /// Screen pixels (origin bottom left) to the world, at z = 0.
    Vec3 screenToWorld(Vec2 screen) const;
    /// The world to screen pixels (origin bottom left); z is kept.
    Vec3 worldToScreen(Vec3 world) const;
    /// World units to frame pixels (origin top left), as drawing uses them.
    Affine2 worldToFrame(const ScreenGeometry& g) const;

    std::string typeName() const override { return "Camera"; }
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
