#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// Small helpers that build the screens' common pieces in the art direction's style.
namespace UiBuilder {

/// Text colours of the art direction.
inline constexpr engine::Color TEXT_ON_LIGHT = engine::Color::hex(0x5A3B22);
inline constexpr engine::Color TEXT_ON_DARK = engine::Color::hex(0xFFF8EC);

/// A root canvas over the world, scaling the 375 x 667 layout.
engine::Canvas* canvas(const std::string& name, int sortingOrder = 0);
/// A full-size panel under `parent` (stretched to its rect).
engine::GameObject* panel(engine::GameObject* parent, const std::string& name);
/// An image of `sprite` at `position` (layout units from the parent's centre, y up) of `size`.
engine::Image* image(engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Vec2 position,
                     engine::Vec2 size);
/// A label; `size` is its box.
engine::Text* label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Color color, engine::Vec2 position, engine::Vec2 size, bool bold = false);
/// Makes `label` show the text `textId` in the player's language, in the language's font.
engine::Text* localize(engine::Text* label, int textId);
/// A label of the text `textId` in the player's language (see `label`).
engine::Text* localLabel(engine::GameObject* parent, const std::string& name, int textId, float fontSize,
                         engine::Color color, engine::Vec2 position, engine::Vec2 size, bool bold = false);
/// A button with a sprite and a centred label (no label when `text` is empty).
engine::Button* button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& text, engine::Vec2 position, engine::Vec2 size);
/// A button with a sprite and an icon sprite in its middle.
engine::Button* iconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, engine::Vec2 position, engine::Vec2 size, engine::Vec2 iconSize);

}  // namespace UiBuilder
