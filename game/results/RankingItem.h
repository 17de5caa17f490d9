#pragma once
#include "engine/core/Component.h"

class SpriteNumbers;
namespace engine {
class Image;
}

/// One row of the ranking: the place's picture and the score in digits.
class RankingItem : public engine::Component {
public:
    engine::Image* imagePrise = nullptr;
    SpriteNumbers* scoreDisplay = nullptr;

    std::string typeName() const override { return "RankingItem"; }
};
