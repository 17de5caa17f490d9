#include "game/animation/SpriteFlipAnime.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/animation/UpdateExecutor.h"

SpriteFlipAnime::SpriteFlipAnime(engine::SpriteRenderer* renderer)
    : Renderer(renderer), SpriteColor(renderer ? renderer->color : engine::Color::white()) {}

void SpriteFlipAnime::onEnable() { UpdateExecutor::Add(this); }

void SpriteFlipAnime::onDisable() {
    CurrentInterval = 0;
    FadeAddAlpha = 0;
    EndAnimeAction = nullptr;
    UpdateExecutor::Remove(this);
}

void SpriteFlipAnime::applyAlpha() {
    engine::Color c = SpriteColor;
    c.a = alpha_;
    Renderer->color = c;
}

void SpriteFlipAnime::Play(const Sprites& sprites, float interval, bool isFadeOut, int loopCount,
                           std::function<void()> endAnimeAction) {
    DefaultSprite = Renderer->sprite;
    Sprites_ = sprites;
    EndAnimeAction = std::move(endAnimeAction);
    Interval = interval;
    SpriteIdx = 0;
    alpha_ = 1;
    applyAlpha();
    LoopCount = loopCount;
    if (isFadeOut) {
        float total = static_cast<float>(Sprites_.size()) * interval;
        FadeDelayTime = total * FADE_START_DURATION;
        FadeAddAlpha = 1.0f / ((total - FadeDelayTime) / FADE_SPEED);
    }
    // Frame 0 shows at once. changeFrame arms the countdown itself, so a one-frame list
    // completes here and stays stopped instead of running past its end.
    changeFrame();
}

void SpriteFlipAnime::Play() { CurrentInterval = Interval; }

void SpriteFlipAnime::Stop() {
    CurrentInterval = 0;
    Renderer->sprite = DefaultSprite;
}

void SpriteFlipAnime::SetPos(engine::Vec3 startPos) { transform().setPosition(startPos); }
void SpriteFlipAnime::SetSprite(std::shared_ptr<engine::Sprite> sprite) { Renderer->sprite = std::move(sprite); }
void SpriteFlipAnime::SetLayer(int layer) { Renderer->sortingOrder = layer; }

void SpriteFlipAnime::changeFrame() {
    if (Sprites_.empty() || SpriteIdx >= static_cast<int>(Sprites_.size())) {
        Compeleted();
        return;
    }
    Renderer->sprite = Sprites_[static_cast<std::size_t>(SpriteIdx)];
    ++SpriteIdx;
    if (SpriteIdx < static_cast<int>(Sprites_.size())) {
        CurrentInterval = Interval;
    } else if (LoopCount < 2) {
        Compeleted();
    } else {
        CurrentInterval = Interval;
        SpriteIdx = 0;
        --LoopCount;
    }
}

void SpriteFlipAnime::Compeleted() {
    CurrentInterval = 0;
    if (FadeAddAlpha > 0) {
        Sprites_.clear();
        alpha_ = 0;
        applyAlpha();
    }
    if (EndAnimeAction) {
        auto action = EndAnimeAction;  // the action may start another animation
        action();
    }
    if (CurrentInterval <= 0) Renderer->sprite = DefaultSprite;
}

void SpriteFlipAnime::MyUpdate() {
    if (CurrentInterval <= 0) return;
    float dt = context().time().deltaTime();
    CurrentInterval -= dt;
    FadeDelayTime -= dt;
    if (CurrentInterval > 0) return;
    changeFrame();
    if (FadeAddAlpha > 0 && FadeDelayTime <= 0) {
        alpha_ -= FadeAddAlpha;
        applyAlpha();
    }
}

void SpriteFlipAnime::dumpFields(nlohmann::json& out) const {
    out["playing"] = IsPlaying();
    out["spriteIdx"] = SpriteIdx;
    out["frames"] = Sprites_.size();
}
