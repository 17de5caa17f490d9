#pragma once
#include "engine/core/Component.h"
#include "engine/render/ScreenGeometry.h"

namespace engine {

class Painter;

/// Something drawn over the world after every camera, clipped to the game area: the
/// user-interface canvases. The display draws the layers in increasing `layerOrder`,
/// equal orders in the order of the object tree. Objects below a layer are not part
/// of the world: cameras do not draw them.
class ScreenLayer : public Component {
public:
    /// Whether it is drawn now as a layer of its own.
    virtual bool drawsAsLayer() const { return isActiveAndEnabled(); }
    virtual int layerOrder() const = 0;
    /// Called on every layer before any of them draws (layout).
    virtual void prepareLayer(const ScreenGeometry&) {}
    virtual void drawLayer(Painter& painter, const ScreenGeometry& g) = 0;
};

}  // namespace engine
