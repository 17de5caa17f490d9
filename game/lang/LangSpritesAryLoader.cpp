/*
 * Swaps each sprite in the list for the current language's sprite of the same name and keeps the
 * result until the content changes.
 */
#include "game/lang/LangSpritesAryLoader.h"

#include "engine/render/Sprite.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

const std::vector<std::shared_ptr<engine::Sprite>>& LangSpritesAryLoader::load() {
    if (loaded_ && version_ == MiruboLangManager::contentVersion()) return sprites;
    // Null entries stay null, and a sprite without a counterpart keeps its previous picture.
    for (auto& s : sprites)
        if (s)
            if (auto found = MiruboLangManager::GetSprite(spriteName(*s))) s = found;
    loaded_ = true;
    version_ = MiruboLangManager::contentVersion();
    return sprites;
}

}  // namespace Mirubo::lang
