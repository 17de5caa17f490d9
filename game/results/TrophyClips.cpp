/*
 * Defines the two trophy clips as functions that put the trophy's children into a starting state
 * and add tweens to a sequence. Both clips share the same children, so each first sets the
 * ribbon's text and the opacity of the rays through dress(). The library is built on the first
 * call and shared afterwards.
 */
#include "game/results/TrophyClips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/lang/GameStrings.h"

namespace TrophyClips {

namespace {
namespace tween = engine::tween;
using engine::GameObject;

/// Shows the ribbon's text and the rays as each clip wants them.
void dress(GameObject& o, Mirubo::lang::LangStringLoader& ribbon, float raysAlpha) {
    if (GameObject* r = o.findChild("Ribbon"))
        if (auto* t = r->getComponent<engine::Text>()) t->text = ribbon.load();
    if (GameObject* rays = o.findChild("Rays"))
        if (auto* g = rays->getComponent<engine::Graphic>()) g->color.a = raysAlpha;
}
}  // namespace

std::shared_ptr<const engine::anim::ClipLibrary> library() {
    static const std::shared_ptr<const engine::anim::ClipLibrary> clips = [] {
        auto l = std::make_shared<engine::anim::ClipLibrary>();
        l->add(BEST_SCORE, BEST_SCORE_SECONDS, [](tween::Sequence& s, GameObject& o) {
            dress(o, GameStrings::SPECIAL_SCORE_CAT::BEST_SCORE(), 1);
            if (GameObject* rays = o.findChild("Rays")) {
                // A fixed start makes the turn 45 degrees, whatever angle the rays had before.
                rays->transform().setLocalRotation(0);
                s.join(tween::localRotate(rays->transform(), -45, BEST_SCORE_SECONDS));
            }
            if (GameObject* cup = o.findChild("Cup")) {
                const float half = BEST_SCORE_SECONDS / 2;
                s.join(tween::scale(cup->transform(), 1.08f, half).setEase(tween::Ease::InOutQuad));
                // The cup grows to 1.08 from 0 to 0.8 seconds and shrinks back from 0.8 to 1.6,
                // ending at 1.0 so that a repeat joins on without a jump.
                s.insert(half, tween::scale(cup->transform(), 1.0f, half).setEase(tween::Ease::InOutQuad));
            }
        });
        l->add(HIGH_SCORE, HIGH_SCORE_SECONDS, [](tween::Sequence& s, GameObject& o) {
            dress(o, GameStrings::RESULTS::TOP_THREE(), 0.45f);
            if (GameObject* cup = o.findChild("Cup")) {
                cup->transform().setLocalScale({0.4f, 0.4f, 1});
                // OutBack carries the scale a little past 1.0 before it settles, which gives the
                // pop.
                s.join(tween::scale(cup->transform(), 1.0f, HIGH_SCORE_SECONDS).setEase(tween::Ease::OutBack));
            }
        });
        return l;
    }();
    return clips;
}

}  // namespace TrophyClips
