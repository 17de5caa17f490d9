#pragma once
#include "engine/core/GameObject.h"

/// Copies a small user-interface object (a digit image, a badge) with its children:
/// name, tag, active flag, transform, RectLayout and Image. Other components are not
/// copied (a warning names them); those objects are built by their templates instead.
class UiObjectCopy {
public:
    /// The copy, created as the last child of `parent` with the original's local placement.
    static engine::GameObject* Instantiate(engine::GameObject* original, engine::GameObject* parent);
};
