/*
 * Moves the cloud a little each frame until it passes its end point, then stops and raises
 * OnMoveEnd with itself. Both Move calls set the speed and end through begin, which needs the half
 * width taken in awake.
 */
#include "game/sky/Cloud.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sky/SkyTweens.h"

void Cloud::awake() {
    Tr = &transform();
    if (!Render) Render = gameObject()->getComponent<engine::SpriteRenderer>();
    if (Render) MySizeXHerf = Render->drawSize().x * transform().localScale().x * 0.5f;
}

void Cloud::begin(float endPosX) {
    AnimeSpeed = context().effectsRandom().range(ANIM_SPEED_START, ANIM_SPEED_END);
    // With an end of 3 and a half width of 1 the cloud stops at 4, its left edge at 3.
    EndPosX = endPosX + MySizeXHerf;
    IsPlaying = true;
}

void Cloud::Move(float endPosX) { begin(endPosX); }

void Cloud::Move(engine::Vec3 startPos, float endPosX) {
    transform().setLocalPosition({startPos.x - MySizeXHerf, startPos.y, 0});
    begin(endPosX);
}

void Cloud::update() {
    if (!IsPlaying) return;
    engine::Vec3 p = transform().localPosition();
    p.x += AnimeSpeed * context().time().deltaTime();
    transform().setLocalPosition(p);
    if (p.x >= EndPosX) {
        // Cleared before the event, so a listener can call Move at once and the new crossing keeps
        // running.
        IsPlaying = false;
        OnMoveEnd.invoke(this);
    }
}

void Cloud::ChangeColor(engine::Color colour, float duration) {
    if (Render) colorTween_ = SkyTweens::color(*Render, colour, duration, colorTween_);
}

void Cloud::SetColor(engine::Color colour) {
    // A tween still running would paint over the new colour.
    colorTween_.kill();
    if (Render) Render->color = colour;
}

void Cloud::ChangeAlpha(float alpha, float duration) {
    if (Render) colorTween_ = SkyTweens::alpha(*Render, alpha, duration, colorTween_);
}

void Cloud::dumpFields(nlohmann::json& out) const {
    out["AnimeSpeed"] = AnimeSpeed;
    out["IsPlaying"] = IsPlaying;
    out["EndPosX"] = EndPosX;
    out["MySizeXHerf"] = MySizeXHerf;
}
