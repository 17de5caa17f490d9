#pragma once

namespace engine {
class PrefabRegistry;
}

/// The template "Util/Dialog": the dialog frame (9-sliced) over a dimming backdrop,
/// title, picture, body and two buttons with their pressed looks, and the popup
/// animation. Sizes are layout units; the dialog stacks what it shows from the top.
namespace DialogTemplate {

inline constexpr float WIDTH = 300;
inline constexpr float CONTENT_WIDTH = 252;
/// The picture's width; its height comes from the setting.
inline constexpr float PICTURE_WIDTH = 236;
inline constexpr float TITLE_HEIGHT = 30;
inline constexpr float TITLE_FONT = 20;
inline constexpr float BODY_FONT = 16;
inline constexpr float BUTTON_HEIGHT = 48;
inline constexpr float BUTTON_WIDTH = 122;
inline constexpr float SINGLE_BUTTON_WIDTH = 160;
inline constexpr float BUTTON_GAP = 12;
/// Below the frame's ears, between the lines, before the buttons, under them.
inline constexpr float TOP = 44, GAP = 12, BEFORE_BUTTONS = 18, BOTTOM = 30;

void registerTemplate(engine::PrefabRegistry& prefabs);

}  // namespace DialogTemplate
