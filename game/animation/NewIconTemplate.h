#pragma once
#include "engine/core/Prefab.h"

/// The "new" badge template: an object tagged "NewIcon" with the badge picture, sitting
/// on the top-right corner of the object it is put on. Registered at "UI/NewIcon" at
/// start-up, before any screen puts a badge on anything.
void registerNewIconTemplate(engine::PrefabRegistry& prefabs);
