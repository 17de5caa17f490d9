/*
 * Declares the tile's settings and its running state, which its user fills in directly and
 * MyUpdate then advances frame by frame.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/IUpdateExecutor.h"
#include "game/animation/SpriteFlipAnime.h"

namespace Assets::Scripts::GameSean {

/// One cell-sized wooden tile of a piece or of the board; a cat may hide in it.
class Chip : public engine::Component, public IUpdateExecutor {
public:
    // An erased chip passes through the last three in order; disabling returns it to NONE from
    // anywhere.
    enum class STATE { NONE = 0, FIX = 1, NORMAL = 2, ERASIING = 3, ERASED = 4, STOPPED = 5 };

    static constexpr float IDLE_ANIME_SPEED = 0.07f;
    static constexpr float DIVE_ANIME_SPEED = 0.06f;
    static constexpr engine::Vec3 DIVE_CHARA_SCALE{1.5f, 1.5f, 1.5f};

    Chip(engine::SpriteRenderer* renderer, SpriteFlipAnime* flip, float fadeDuration_)
        : fadeDuration(fadeDuration_), spriteRenderer(renderer), FlipAnime(flip) {}

    float eraseLatency = 0.05f;
    float fadeDuration;
    engine::SpriteRenderer* spriteRenderer;
    // onDisable copes with null, but idle animations play through it unchecked, so a chip with
    // hasCat and enableAnimation needs one.
    SpriteFlipAnime* FlipAnime;
    int index = 0;
    int charaID = 0;
    STATE state = STATE::NONE;
    bool hasCat = false;
    bool enableAnimation = false;
    // One clock for the idle interval, the erase latency and the fade; erase restarts it.
    float stateTime = 0;
    float idleAnimationInterval = 1.0f;
    bool isIntermission = false;
    // The layer to return to after a raised animation; change it through setOrgSortingOrder so the
    // renderer follows.
    int orgSortingOrder = 0;
    bool isAnimPlaying = false;

    void erase(bool IsPlaySound);
    void setAlpha(float alpha);
    void setOrgSortingOrder(int order);
    void MyUpdate() override;

    std::string typeName() const override { return "Chip"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void StartIdleAnime(int id);
    void StartDiveAnime(int id);
    void onAnimationEnded() { isAnimPlaying = false; }
};

}  // namespace Assets::Scripts::GameSean
