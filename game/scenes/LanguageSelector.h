#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

/// The language selector of the information screen: a drop-down of the languages, each
/// in its own name, and the button that switches to the one picked.
namespace LanguageSelector {
/// Built under `parent` (a canvas object) around `position`; the root is "LanguageSelector".
engine::GameObject* build(engine::GameObject* parent, engine::Vec2 position);
}
