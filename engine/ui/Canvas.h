#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class Camera;
class Context;
class GameObject;
class Graphic;
class Sprite;

/// The root of a user interface, drawn over the world after every camera.
///
/// Canvas space: canvas units with the origin at the bottom left of the game area,
/// y up. It is also the world space of the objects under the canvas (the canvas puts
/// itself at the centre of that space), so transform().position() of a UI object is a
/// canvas position. The scaler fits `referenceResolution` to the game area: the
/// scale follows its width (matchWidthOrHeight 0), height (1) or a blend (in between,
/// as geometric mean). The canvas is then game area / scale units large.
///
/// Canvases draw in increasing `sortingOrder`, equal orders in tree order. A canvas
/// below another one is part of it, unless it has `overrideSorting`: then it draws
/// as a layer of its own with its own sorting order (a drop-down list over everything).
class Canvas : public ScreenLayer {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{375, 667};
    float matchWidthOrHeight = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    float scaleFactor(const ScreenGeometry& g) const;
    /// The canvas's size in canvas units.
    Vec2 size() const;
    /// The canvas's rectangle around its centre (its own space).
    Rect rect() const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;

    /// Lays out every RectLayout and layout group below the root canvas.
    void updateLayout();
    void updateLayout(const ScreenGeometry& g);
    /// Builds the template at `path` under this canvas, inactive and out of sight, asks the
    /// display to rasterise the pictures of its images at their size at rest, and takes it
    /// down again at once: a popup or panel that may come next then shows without waiting for
    /// them. Answers the sprites asked for, to be kept (loaded) until the screen is shown;
    /// nothing without a display.
    std::vector<std::shared_ptr<Sprite>> prepareTemplate(std::string_view path);
    /// The raycast targets under a screen point, in drawing order (the topmost last).
    std::vector<Graphic*> raycastAll(Vec2 screen) const;
    /// Every canvas that draws as a layer now, in drawing order.
    static std::vector<Canvas*> layersInOrder(const Context& ctx);

    bool drawsAsLayer() const override;
    int layerOrder() const override { return sortingOrder; }
    void prepareLayer(const ScreenGeometry& g) override;
    void drawLayer(Painter& painter, const ScreenGeometry& g) override;

    std::string typeName() const override { return "Canvas"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;

private:
    Vec2 sizeFor(const ScreenGeometry& g) const;
};

/// A world position seen by `camera` as a position in `canvas` space, to put a
/// popup over something on the board.
Vec2 worldToCanvas(const Camera& camera, Vec3 world, const Canvas& canvas);
/// The world position under a point of `canvas` space, as `camera` sees it.
Vec3 canvasToWorld(const Camera& camera, Vec2 canvasPos, const Canvas& canvas);
/// Puts the canvas object `o` over the world position `world`, as the main camera shows it
/// (left where it is given when there is no camera or canvas).
void placeOverWorld(GameObject& o, Vec3 world);

}  // namespace engine
