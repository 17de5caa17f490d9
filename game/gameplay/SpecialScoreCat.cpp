/*
 * Shows a banner that drops in, holds and leaves, for a new best score or for a large clear.
 * EraseLineAndRowTotal and BestScore only note what is to be shown; update starts one announcement
 * at a time and sets IsPlaying to hold back the next. The animation's timed events then call
 * OpenFlag, CloseFlag and Complete on the component, through the bindings made in create.
 */
#include "game/gameplay/SpecialScoreCat.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/haptics/VibrationController.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

namespace Assets::Scripts::GameSean {

namespace {
/// Where the banner rests (canvas units from the centre) and where it waits, above the screen.
constexpr engine::Vec3 kShown{0, 60, 0};
constexpr engine::Vec3 kHidden{0, 460, 0};
// Seconds for the fall, the rest and the way out; the clip's events are computed from the same
// values, so a change here moves both together.
constexpr float kDrop = 0.3f, kHold = 1.3f, kLeave = 0.25f;

// Builds the two states: Hidden, the default, parks the banner above the screen, and the
// SpecialScoreCat_Show trigger starts Show, which is followed by Hidden again.
std::shared_ptr<engine::anim::AnimatorController> bannerController() {
    using namespace engine;
    anim::AnimationClip hidden{[](tween::Sequence&, GameObject& o) { o.transform().setLocalPosition(kHidden); }};
    anim::AnimationClip show{[](tween::Sequence& s, GameObject& o) {
        o.transform().setLocalPosition(kHidden);
        s.append(tween::localMove(o.transform(), kShown, kDrop).setEase(tween::Ease::OutBounce));
        s.appendInterval(kHold);
        s.append(tween::localMove(o.transform(), kHidden, kLeave).setEase(tween::Ease::InQuad));
    }};
    // The events fall at 0.3 s, when the banner has landed, at 1.6 s, when it starts to leave, and
    // at 1.85 s, when it is gone.
    show.events.add(kDrop, "OpenFlag");
    show.events.add(kDrop + kHold, "CloseFlag");
    show.events.add(kDrop + kHold + kLeave, "Complete");
    auto c = std::make_shared<anim::AnimatorController>();
    c->addState("Hidden", hidden).addState("Show", show).setDefaultState("Hidden");
    c->addTransition("SpecialScoreCat_Show", "Show").setNextState("Show", "Hidden");
    return c;
}
}  // namespace

// Builds the banner under the canvas at its hidden position, so nothing is seen before the first
// trigger. The component is added last because it needs the text and the animator.
SpecialScoreCat* SpecialScoreCat::create(engine::GameObject* canvas) {
    using namespace engine;
    auto& res = canvas->context().resources();
    auto* root = GameObject::create("SpecialScoreCat", canvas);
    RectLayout::of(root).anchor({0.5f, 0.5f}, {340, 150}, kHidden.xy());
    auto* ribbon = GameObject::create("Ribbon", root);
    RectLayout::of(ribbon).anchor({0.5f, 0.5f}, {340, 96}, {0, -20});
    ribbon->addComponent<Image>(res.load<Sprite>("UI/CanNotSetBlockWall"))->raycastTarget = false;
    auto* cat = GameObject::create("Cat", root);
    RectLayout::of(cat).anchor({0.5f, 0.5f}, {104, 84}, {0, 50});
    cat->addComponent<Image>(res.load<Sprite>("UI/CanNotSetBlockWallCat"))->raycastTarget = false;
    auto* txtObj = GameObject::create("Txt", root);
    RectLayout::of(txtObj).anchor({0.5f, 0.5f}, {250, 44}, {0, -16});
    auto* txt = txtObj->addComponent<Text>();
    txt->fontSize = 18;
    txt->bold = true;
    txt->color = Color::hex(0xFFF8EC);
    txt->alignment = TextAnchor::MiddleCenter;
    txt->raycastTarget = false;
    // The Russian cheers are the longest: a smaller size keeps them on one line of the ribbon.
    txtObj->addComponent<Mirubo::lang::langFontSettngLoader>()->uniqFontSetting = {
        {engine::SystemLanguage::Russian, "", 0.85f}};
    auto* anim = root->addComponent<anim::Animator>(bannerController());
    auto* banner = root->addComponent<SpecialScoreCat>(txt, anim);
    // The operation names must match the event names in bannerController, or the clip's events do
    // not reach the banner.
    anim->setOperation("OpenFlag", *banner, [banner] { banner->OpenFlag(); });
    anim->setOperation("CloseFlag", *banner, [banner] { banner->CloseFlag(); });
    anim->setOperation("Complete", *banner, [banner] { banner->Complete(); });
    return banner;
}

// The text stays off until OpenFlag. The two limits come from the Type values and bound both what
// is queued and which cheer is looked up.
void SpecialScoreCat::awake() {
    Txt->gameObject()->setActive(false);
    MinTypeValue = static_cast<int>(Type::ERASE_3);
    MaxTypeValue = static_cast<int>(Type::ERASE_6_OVER);
}

// Totals under the smallest announced one are dropped here; the others wait in order, so several
// clears in a row are each taken up in turn.
void SpecialScoreCat::EraseLineAndRowTotal(int totalLength) {
    if (totalLength >= MinTypeValue) Result.push_back(totalLength);
}

// Acts only in the NeverShow state, so repeated calls during a game announce the best score once.
void SpecialScoreCat::BestScore() {
    if (CurrentBestScoreState == BestScoreState::NeverShow) CurrentBestScoreState = BestScoreState::Show;
}

void SpecialScoreCat::update() {
    if (IsPlaying) return;
    // The best score goes ahead of queued clears. Its state moves on before the animation starts,
    // so later frames and later BestScore calls cannot start it again.
    if (CurrentBestScoreState == BestScoreState::Show) {
        CurrentBestScoreState = BestScoreState::Comleted;
        IsPlaying = true;
        Txt->text = GameStrings::SPECIAL_SCORE_CAT::BEST_SCORE().load();
        Anim->setTrigger("SpecialScoreCat_Show");
        return;
    }
    if (Result.empty()) return;
    const int n = Result.front();
    Result.erase(Result.begin());
    // Totals above the top type share its cheer, which also keeps the lookup within the known
    // keys; the text below still shows the real number n.
    const int key = std::clamp(n, MinTypeValue, MaxTypeValue);
    const std::string& cheer = GameStrings::SPECIAL_SCORE_CAT::ERASE_MSG().at(key)->load();
    // The entry has already left the queue and IsPlaying is still false, so a total without a
    // cheer is skipped and the next frame goes on with the following one.
    if (cheer.empty()) return;
    IsPlaying = true;
    Txt->text = Mirubo::lang::Format(GameStrings::SPECIAL_SCORE_CAT::ERASE_MSG_TEMPLATE().load(), std::to_string(n), cheer);
    Anim->setTrigger("SpecialScoreCat_Show");
}

// Runs when the fall ends, so the text, the sound and the vibration come together with the
// landing.
void SpecialScoreCat::OpenFlag() {
    if (VibrationController::IsSupport()) VibrationController::NotificationSuccess();
    Txt->gameObject()->setActive(true);
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::GET_NEW_CHARA);
}

// Runs as the banner starts to leave, so it rises without its text.
void SpecialScoreCat::CloseFlag() { Txt->gameObject()->setActive(false); }

void SpecialScoreCat::dumpFields(nlohmann::json& out) const {
    out["isPlaying"] = IsPlaying;
    out["queued"] = Result;
    out["bestScoreState"] = static_cast<int>(CurrentBestScoreState);
}

}  // namespace Assets::Scripts::GameSean
