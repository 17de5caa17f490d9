/*
 * Switches one cat's button between its found and its locked look and reports the result for the
 * object dump.
 */
#include "game/collection/CatButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/animation/NewIconCreator.h"

void CatButton::setEnabled(bool value) {
    enabled_ = value;
    if (button) {
        button->interactable = value;
        if (auto* background = button->gameObject()->getComponent<engine::Image>())
            background->sprite = value ? normalSprite : disabledSprite;
    }
    // The whole picture object is switched off for a locked cat, so a sprite set through setSprite
    // stays out of sight until the cat is found.
    if (image) image->gameObject()->setActive(value);
}

void CatButton::setSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->sprite = std::move(sprite);
}

void CatButton::dumpFields(nlohmann::json& out) const {
    out["enabled"] = enabled_;
    out["picture"] = image && image->sprite ? image->sprite->path() : "";
    out["newIcon"] = NewIconCreator::HasNewIcon(button ? button->gameObject() : gameObject());
}
