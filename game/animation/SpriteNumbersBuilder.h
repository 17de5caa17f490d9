#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/animation/SpriteNumbers.h"

/// Makes a SpriteNumbers display in one call: the digit sprites "UI/Numbers/0" to "9"
/// and "UI/Numbers/comma", a first digit and comma image, and a horizontal layout that
/// lines them up. Digits sit in cells of one width, so a count does not jitter.
namespace SpriteNumbersBuilder {

/// Which end of the number stays at the display's anchored position as it grows.
enum class Alignment { Left, Center, Right };

/// A display under `parent` showing 0, `height` layout units high. Place it with its
/// RectLayout (anchor, anchoredPosition); its pivot is the aligned end, vertically centred.
SpriteNumbers* create(engine::GameObject* parent, float height, Alignment alignment = Alignment::Center,
                      const std::string& name = "SpriteNumbers");

}  // namespace SpriteNumbersBuilder
