#pragma once
#include "engine/render/SpriteRenderer.h"
#include "game/animation/FlipAnime.h"

/// Flips a scene sprite renderer: the cats in their chips and the diving cat.
class SpriteFlipAnime : public FlipAnime<engine::SpriteRenderer> {
public:
    using FlipAnime::FlipAnime;
    using FlipAnime::Play;

    /// Continues: the next change shows the frame after the last one shown.
    void Play() { CurrentInterval = Interval; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { Renderer->sprite = std::move(sprite); }
    void SetLayer(int layer) { Renderer->sortingOrder = layer; }

    std::string typeName() const override { return "SpriteFlipAnime"; }
};
