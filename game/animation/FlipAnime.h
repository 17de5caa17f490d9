/*
 * Shows a list of sprites one after another on a renderer, optionally fading it, then calls an end
 * action and puts back the sprite it had. Play stores the list and shows frame 0; from then on
 * UpdateExecutor calls MyUpdate, which counts CurrentInterval down and calls changeFrame when it
 * runs out. CurrentInterval doubles as the playing flag: above 0 an animation runs, and setting it
 * to 0 stops it. The component is registered with UpdateExecutor only while enabled, so a disabled
 * one does not advance.
 */
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/animation/IUpdateExecutor.h"
#include "game/animation/UpdateExecutor.h"

/// Flips a renderer (a scene sprite renderer or a UI image: anything with a `sprite` and
/// a `color`) through a list of frames, driven by the per-frame driver.
template <typename R>
class FlipAnime : public engine::Component, public IUpdateExecutor {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr float FADE_START_DURATION = 0.9f;
    static constexpr float FADE_SPEED = 0.03f;

    explicit FlipAnime(R* renderer = nullptr)
        : Renderer(renderer), SpriteColor(renderer ? renderer->color : engine::Color::white()) {}

    R* Renderer;
    // Read from the renderer once, at construction. setOpacity builds its colour from this one, so
    // a tint set directly on the renderer is lost at the next opacity change.
    engine::Color SpriteColor;
    std::shared_ptr<engine::Sprite> DefaultSprite;
    Sprites Sprites_;
    std::function<void()> EndAnimeAction;
    float Interval = 0;
    float CurrentInterval = 0;
    int SpriteIdx = 0;
    // Passes still to run, the current one included: 3 drops to 2 and then to 1 as passes end, and
    // the third pass completes. 0 and 1 both give a single pass.
    int LoopCount = 0;
    float FadeDelayTime = 0;
    float FadeAddAlpha = 0;

    void Play(const Sprites& sprites, float interval, bool isFadeOut, int loopCount, std::function<void()> endAnimeAction) {
        DefaultSprite = Renderer->sprite;
        Sprites_ = sprites;
        EndAnimeAction = std::move(endAnimeAction);
        Interval = interval;
        SpriteIdx = 0;
        setOpacity(1);
        LoopCount = loopCount;
        if (isFadeOut) {
            // Ten frames of 0.1 s make a total of 1 s: the fade waits 0.9 s, and its alpha step is
            // 1 / (0.1 / 0.03) = 0.3.
            float total = static_cast<float>(Sprites_.size()) * interval;
            FadeDelayTime = total * FADE_START_DURATION;
            FadeAddAlpha = 1.0f / ((total - FadeDelayTime) / FADE_SPEED);
        }
        // Frame 0 shows at once. changeFrame arms the countdown itself, so a one-frame list
        // completes here and stays stopped instead of running past its end.
        changeFrame();
    }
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
    void Stop() {
        CurrentInterval = 0;
        Renderer->sprite = DefaultSprite;
    }
    bool IsPlaying() const { return CurrentInterval > 0; }
    void SetPos(engine::Vec3 startPos) { this->transform().setPosition(startPos); }

    // Changes the sprite at most once per call. changeFrame sets a fresh Interval, so time past
    // zero is dropped and a slow frame delays the animation instead of skipping sprites.
    void MyUpdate() override {
        if (CurrentInterval <= 0) return;
        const float dt = this->context().time().deltaTime();
        CurrentInterval -= dt;
        FadeDelayTime -= dt;
        if (CurrentInterval > 0) return;
        changeFrame();
        if (FadeAddAlpha > 0 && FadeDelayTime <= 0) setOpacity(opacity_ - FadeAddAlpha);
    }

    void dumpFields(nlohmann::json& out) const override {
        out["playing"] = IsPlaying();
        out["spriteIdx"] = SpriteIdx;
        out["frames"] = Sprites_.size();
    }

protected:
    void onEnable() override { UpdateExecutor::Add(this); }
    // Drops the end action without calling it; enabling the component again does not resume the
    // animation.
    void onDisable() override {
        CurrentInterval = 0;
        FadeAddAlpha = 0;
        EndAnimeAction = nullptr;
        UpdateExecutor::Remove(this);
    }

    void setOpacity(float alpha) {
        opacity_ = alpha;
        engine::Color c = SpriteColor;
        c.a = alpha;
        Renderer->color = c;
    }

    void changeFrame() {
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

    // CurrentInterval is cleared before the action runs so that the last line can tell whether the
    // action started another animation. If it did, the default sprite must not cover the new one's
    // first frame.
    void Compeleted() {
        CurrentInterval = 0;
        if (FadeAddAlpha > 0) {
            Sprites_.clear();
            setOpacity(0);
        }
        if (EndAnimeAction) {
            auto action = EndAnimeAction;  // the action may start another animation
            action();
        }
        if (CurrentInterval <= 0) Renderer->sprite = DefaultSprite;
    }

    float opacity_ = 1;
};
