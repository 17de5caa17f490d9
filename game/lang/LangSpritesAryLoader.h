#pragma once
#include <memory>
#include <vector>

#include "game/lang/LangLoaderBase.h"

namespace engine {
class Sprite;
}

namespace Mirubo::lang {

/// Sprites replaced by the current language's sprites of the same names. Entries are
/// replaced in place; the names stay, so later switches find them again.
class LangSpritesAryLoader : public LangLoaderBase {
public:
    explicit LangSpritesAryLoader(std::vector<std::shared_ptr<engine::Sprite>> s) : sprites(std::move(s)) {}

    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    const std::vector<std::shared_ptr<engine::Sprite>>& load();

protected:
    void languageChanged() override { loaded_ = false; }

private:
    bool loaded_ = false;
    unsigned version_ = 0;
};

}  // namespace Mirubo::lang
