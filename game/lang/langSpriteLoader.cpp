/*
 * Registers an image or sprite renderer with the language manager while enabled, gives the name of
 * the sprite it shows, and swaps in the sprite handed over for a language.
 */
#include "game/lang/langSpriteLoader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/lang/LangRecords.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

void langSpriteLoader::awake() {
    imgRender = gameObject()->getComponent<engine::Image>();
    if (!imgRender) sRender = gameObject()->getComponent<engine::SpriteRenderer>();
}

void langSpriteLoader::onEnable() { MiruboLangManager::SetLoader(this); }
void langSpriteLoader::onDisable() { MiruboLangManager::RemoveLoader(this); }

std::string langSpriteLoader::spriteName() const {
    const engine::Sprite* s = nullptr;
    if (auto* i = imgRender.get()) s = i->sprite.get();
    else if (auto* r = sRender.get()) s = r->sprite.get();
    // The lang:: prefix is needed: inside the class, the member of the same name hides the free
    // function.
    return s ? lang::spriteName(*s) : std::string();
}

void langSpriteLoader::changeLang(engine::SystemLanguage, const std::shared_ptr<engine::Sprite>& sprite) {
    // Keeps the old picture, and with it the name that spriteName() gives next time.
    if (!sprite) return;
    if (auto* i = imgRender.get()) i->sprite = sprite;
    else if (auto* r = sRender.get()) r->sprite = sprite;
}

}  // namespace Mirubo::lang
