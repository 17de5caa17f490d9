#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

/// The animator controllers of the game's popups and panels, in the art direction's
/// motion: popups grow in from 0.6 with a slight overshoot while fading in (0.25 s)
/// and shrink to 0.8 while fading out (0.15 s); full-screen panels slide in from the
/// right (0.35 s, out-quint) and out to the left (0.25 s, in-quad). Each clip ends by
/// calling the operation its controller component expects.
namespace PopupMotion {

inline constexpr float OPEN_SECONDS = 0.25f;
inline constexpr float CLOSE_SECONDS = 0.15f;
inline constexpr float SLIDE_IN_SECONDS = 0.35f;
inline constexpr float SLIDE_OUT_SECONDS = 0.25f;
/// How far off-screen a panel waits, in layout units (the canvas is 375 wide).
inline constexpr float SLIDE_DISTANCE = 400;

/// For DialogOpenCloseController ("Dialog_open" / "Dialog_close"). The child named
/// `window` scales (the object itself when it has none); the GroupAlpha on the object
/// fades, if it has one.
std::shared_ptr<const engine::anim::AnimatorController> popup(const std::string& window = "Window");
/// For SlideLeftPanel ("SlideLeftPanel_open" / "SlideLeftPanel_close"), moving the object.
std::shared_ptr<const engine::anim::AnimatorController> slideLeftPanel();

}  // namespace PopupMotion
