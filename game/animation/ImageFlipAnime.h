#pragma once
#include "engine/ui/Image.h"
#include "game/animation/FlipAnime.h"

/// Flips a UI image: the cat of the game clear screen.
class ImageFlipAnime : public FlipAnime<engine::Image> {
public:
    using FlipAnime::FlipAnime;
    using FlipAnime::Play;

    /// Restarts from frame 0 when a frame list is held.
    void Play() {
        if (Sprites_.empty()) return;
        CurrentInterval = Interval;
        SpriteIdx = 0;
        setOpacity(1);
        changeFrame();
    }

    std::string typeName() const override { return "ImageFlipAnime"; }
};
