#pragma once
#include <memory>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {
class Sprite;
}

namespace Mirubo::lang {

/// An on-screen image that follows the language: the sprite of the same name in the
/// language's sprite list replaces it. It leaves the registry when destroyed.
class IAutolangSpriteLoader {
public:
    virtual ~IAutolangSpriteLoader();
    virtual std::string spriteName() const = 0;
    virtual void changeLang(engine::SystemLanguage lang, const std::shared_ptr<engine::Sprite>& sprite) = 0;
};

}  // namespace Mirubo::lang
