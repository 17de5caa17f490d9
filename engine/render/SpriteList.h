#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/Resource.h"

namespace engine {

/// The frames of an "AutoCreateSprites" record, in playing order.
class SpriteList : public Resource {
public:
    std::string kind() const override { return "sprite list"; }
    std::vector<std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
