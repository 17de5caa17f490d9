/*
 * Drives a tile through its life: FIX on enabling, idle animations while NORMAL, then ERASIING,
 * ERASED and STOPPED after erase. MyUpdate makes the timed steps and is called through
 * UpdateExecutor, where the chip is listed only while enabled. Nothing here sets NORMAL or
 * enableAnimation; the chip's user does that, and erase has no effect before it.
 */
#include "game/gameplay/Chip.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/animation/UpdateExecutor.h"
#include "game/chara/CharaResourcesProvider.h"
#include "game/chara/DiveCharaAnimeObjProvider.h"
#include "game/gameplay/GameUtility.h"
#include "game/haptics/VibrationController.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

namespace Assets::Scripts::GameSean {

void Chip::onEnable() {
    idleAnimationInterval = 1.0f;
    stateTime = GameUtility::getRandomFloat();  // keeps neighbouring cats out of step
    // A state given before enabling is kept; only a chip without one becomes FIX.
    if (state == STATE::NONE) state = STATE::FIX;
    UpdateExecutor::Add(this);
}

void Chip::onDisable() {
    state = STATE::NONE;
    if (FlipAnime) FlipAnime->Stop();
    // Cleared by hand, so the chip does not depend on a stopped animation still reporting its end.
    isAnimPlaying = false;
    UpdateExecutor::Remove(this);
}

// Also resets the tint to plain white.
void Chip::setAlpha(float alpha) { spriteRenderer->color = engine::Color(1, 1, 1, alpha); }

void Chip::setOrgSortingOrder(int order) {
    orgSortingOrder = order;
    spriteRenderer->sortingOrder = order;
}

void Chip::erase(bool IsPlaySound) {
    // Lets an erase through once: the state moves on below, so a repeated call plays no second
    // sound and starts no second dive.
    if (state != STATE::NORMAL) return;
    if (IsPlaySound) {
        VibrationController::ImpactHeavy();
        IGameSound::get(context()).PlaySE(GameSoundsNames::SE::ERASE_BLOCK());
    }
    stateTime = 0;
    state = STATE::ERASIING;
    if (hasCat) StartDiveAnime(charaID);
}

void Chip::StartIdleAnime(int id) {
    // Set before the frames have loaded, so MyUpdate cannot request another animation in the
    // meantime.
    isAnimPlaying = true;
    engine::Ref<Chip> self(this);
    startTask(CharaResourcesProvider::GetSpritesAsync(
        CharaAnimeType::IDLE, id,
        [self](const auto& frames) {
            if (!self) return;
            self->FlipAnime->Play(frames, IDLE_ANIME_SPEED, [self] {
                if (self) self->onAnimationEnded();
            });
        },
        // Without its frames the animation never ends by itself; the chip must not wait for it.
        [self] {
            if (self) self->onAnimationEnded();
        }));
}

void Chip::StartDiveAnime(int id) {
    DiveCharaAnimeObj* dive = DiveCharaAnimeObjProvider::GetObj();
    // Without a free dive object the chip is still erased, just without the cat's jump.
    if (!dive) return;
    DiveCharaAnimeObj::Setting setting;
    setting.CharaID = id;
    setting.DefaultSprite = spriteRenderer->sprite;
    setting.StartPos = transform().position();
    setting.Scale = DIVE_CHARA_SCALE;
    setting.FlipAnimeSpeed = DIVE_ANIME_SPEED;
    dive->PlayDiveAnime(setting);
}

void Chip::MyUpdate() {
    const float dt = context().time().deltaTime();
    switch (state) {
        case STATE::ERASIING:
            stateTime += dt;
            if (stateTime >= eraseLatency) state = STATE::ERASED;
            break;
        case STATE::ERASED:
            if (hasCat) {
                // A cat's chip does not fade: it waits for a running idle animation to end and
                // then vanishes at once.
                if (isAnimPlaying) break;
                setAlpha(0);
                state = STATE::STOPPED;
            } else {
                stateTime += dt;
                // stateTime runs on from the latency, so the fade is measured from the erase call.
                // With fadeDuration 0.25, alpha is 1 - 0.1 / 0.25 = 0.6 a tenth of a second after
                // it.
                if (stateTime < fadeDuration) {
                    setAlpha(1 - stateTime / fadeDuration);
                } else {
                    setAlpha(0);
                    state = STATE::STOPPED;
                }
            }
            break;
        case STATE::NORMAL:
            if (!hasCat || !enableAnimation) break;
            stateTime += dt;
            if (stateTime >= idleAnimationInterval) {
                // stateTime keeps growing here, so an overdue animation starts as soon as the
                // running one ends.
                if (isAnimPlaying) break;
                stateTime = 0;
                // For values spread evenly from 0 to 1, one time in eight the cat plays its own
                // animation, raised by 100 above its neighbours; otherwise the one with id 0
                // plays.
                if (context().effectsRandom().value() <= 0.125f) {
                    StartIdleAnime(charaID);
                    spriteRenderer->sortingOrder = orgSortingOrder + 100;
                    isIntermission = true;
                } else {
                    StartIdleAnime(0);
                }
            }
            // Puts the chip back in its layer once the raised animation has ended.
            if (isIntermission && !isAnimPlaying) {
                spriteRenderer->sortingOrder = orgSortingOrder;
                isIntermission = false;
            }
            break;
        default: break;
    }
}

void Chip::dumpFields(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["index"] = index;
    out["hasCat"] = hasCat;
    out["charaID"] = charaID;
    out["sortingOrder"] = spriteRenderer ? spriteRenderer->sortingOrder : 0;
    out["alpha"] = spriteRenderer ? spriteRenderer->color.a : 0;
}

}  // namespace Assets::Scripts::GameSean
