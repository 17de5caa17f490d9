#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

/// One cat of the collection screen: a found cat shows its picture on the normal
/// background and takes taps; a cat not found yet shows the locked background only.
class CatButton : public engine::Component {
public:
    engine::Button* button = nullptr;
    /// The cat's picture on the button.
    engine::Image* image = nullptr;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;

    void setEnabled(bool value);
    void setSprite(std::shared_ptr<engine::Sprite> sprite);
    bool isEnabled() const { return enabled_; }

    std::string typeName() const override { return "CatButton"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    bool enabled_ = false;
};
