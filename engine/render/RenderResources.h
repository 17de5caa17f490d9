#pragma once

namespace engine {

class Resources;

/// Teaches `resources` to load sprites from .svg and .png files (with their optional
/// P.sprite.json sidecar: {"pivot": [x, y]}, {"border": [l, b, r, t]}) and sprite lists
/// from "AutoCreateSprites" records, sprite atlases from "SpriteAtlas" records. Loading needs no renderer.
void registerRenderResources(Resources& resources);

}  // namespace engine
