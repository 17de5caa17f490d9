#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/lang/IAutolangSpriteLoader.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace Mirubo::lang {

/// Shows the current language's sprite of the same name on the image (or, without
/// one, the sprite renderer) of its object, while the object is active.
class langSpriteLoader : public engine::Component, public IAutolangSpriteLoader {
public:
    engine::Ref<engine::Image> imgRender;
    engine::Ref<engine::SpriteRenderer> sRender;

    std::string spriteName() const override;
    void changeLang(engine::SystemLanguage lang, const std::shared_ptr<engine::Sprite>& sprite) override;

    std::string typeName() const override { return "langSpriteLoader"; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace Mirubo::lang
