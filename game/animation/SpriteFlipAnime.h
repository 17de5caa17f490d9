#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/IUpdateExecutor.h"

/// Flips a sprite renderer through a list of frames, driven by the per-frame driver.
class SpriteFlipAnime : public engine::Component, public IUpdateExecutor {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr float FADE_START_DURATION = 0.9f;
    static constexpr float FADE_SPEED = 0.03f;

    explicit SpriteFlipAnime(engine::SpriteRenderer* renderer = nullptr);

    engine::SpriteRenderer* Renderer;
    engine::Color SpriteColor;
    std::shared_ptr<engine::Sprite> DefaultSprite;
    Sprites Sprites_;
    std::function<void()> EndAnimeAction;
    float Interval = 0;
    float CurrentInterval = 0;
    int SpriteIdx = 0;
    int LoopCount = 0;
    float FadeDelayTime = 0;
    float FadeAddAlpha = 0;

    void Play(const Sprites& sprites, float interval, bool isFadeOut, int loopCount, std::function<void()> endAnimeAction);
    void Play(const Sprites& sprites, float interval, std::function<void()> endAnimeAction) {
        Play(sprites, interval, false, 1, std::move(endAnimeAction));
    }
    void Play(const Sprites& sprites, float interval) { Play(sprites, interval, false, 1, nullptr); }
    void PlayWithFadeOut(const Sprites& sprites, float interval, std::function<void()> endAnimeAction) {
        Play(sprites, interval, true, 1, std::move(endAnimeAction));
    }
    void PlayLoop(const Sprites& sprites, float interval, int count, std::function<void()> endAnimeAction) {
        Play(sprites, interval, false, count, std::move(endAnimeAction));
    }
    /// Continues from the frame after the last one shown.
    void Play();
    void Stop();
    bool IsPlaying() const { return CurrentInterval > 0; }
    void SetPos(engine::Vec3 startPos);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetLayer(int layer);

    void MyUpdate() override;
    std::string typeName() const override { return "SpriteFlipAnime"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void changeFrame();
    void Compeleted();
    void applyAlpha();
    float alpha_ = 1;
};
