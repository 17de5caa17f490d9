#pragma once
#include <vector>

#include "engine/render/Affine2.h"

namespace engine {

class Camera;
class Context;
class GameObject;
class Renderer;
class ScreenLayer;

/// What one frame draws, gathered in one walk of the object tree: the active cameras
/// by depth, the world's renderers by sorting order (tree order among equals) with
/// their world matrices, and the screen layers by layer order.
class SceneDrawList {
public:
    struct Item {
        Renderer* renderer;
        Affine2 world;
    };

    void collect(const Context& ctx);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Item>& items() const { return items_; }
    const std::vector<ScreenLayer*>& layers() const { return layers_; }

private:
    void visit(GameObject* o, const Affine2& parent, bool inLayer);

    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<ScreenLayer*> layers_;
};

}  // namespace engine
