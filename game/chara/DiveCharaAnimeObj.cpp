/*
 * Runs one cat's dive on an object that is used again and again. PlayDiveAnime restores the
 * template's look, shows the default sprite and starts loading; the loaded frames go to
 * playFrames, which plays them while fading out, and the end of playback or an empty list leads to
 * end, which tells the listeners. Deactivation drops the listeners and pictures, so listeners must
 * be added anew for each use.
 */
#include "game/chara/DiveCharaAnimeObj.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chara/CharaResourcesProvider.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

namespace {
/// The cat keeps its own colours; the tint is where a scene would warm or dim it.
constexpr engine::Color kDiveTint = engine::Color::white();
}  // namespace

engine::Prefab DiveCharaAnimeObj::makeTemplate() {
    return engine::Prefab(TEMPLATE_NAME, [](engine::GameObject* parent) {
        auto* o = engine::GameObject::create(TEMPLATE_NAME, parent);
        auto* renderer = o->addComponent<engine::SpriteRenderer>();
        // Must come before DiveCharaAnimeObj is added, because its awake copies this colour as the
        // one each later dive starts from.
        renderer->color = kDiveTint;
        auto* flip = o->addComponent<SpriteFlipAnime>(renderer);
        o->addComponent<DiveCharaAnimeObj>(flip);
        return o;
    });
}

void DiveCharaAnimeObj::awake() {
    if (FlipAnime && FlipAnime->Renderer) templateColor_ = FlipAnime->Renderer->color;
    templateScale_ = transform().localScale();
}

void DiveCharaAnimeObj::SetEndAction(EndAction endAnimeAction) {
    // The default argument of PlayDiveAnime is an empty function, which is left out here instead
    // of being stored as a listener.
    if (endAnimeAction) EndAnimeAction.add(std::move(endAnimeAction));
}

void DiveCharaAnimeObj::PlayDiveAnime(const Setting& setting, EndAction endAnimeAction) {
    CurrentSetting = setting;
    // Adds to the listeners already set and does not replace them, so the provider's listener that
    // takes the object back stays in place.
    SetEndAction(std::move(endAnimeAction));
    FlipAnime->SetPos(setting.StartPos);
    transform().setLocalScale(templateScale_);
    FlipAnime->Renderer->color = templateColor_;
    FlipAnime->SetSprite(setting.DefaultSprite);
    FlipAnime->SetLayer(Layer);
    phase_ = Phase::LOADING;
    // The callbacks check a Ref before using the object, so one that runs after the object is
    // destroyed does nothing.
    engine::Ref<DiveCharaAnimeObj> self(this);
    startTask(CharaResourcesProvider::GetSpritesAsync(
        CharaAnimeType::DIVE, setting.CharaID,
        [self](const auto& frames) {
            if (self) self->playFrames(frames);
        },
        [self] {
            if (self) self->end();
        }));
}

void DiveCharaAnimeObj::playFrames(const SpriteFlipAnime::Sprites& frames) {
    if (frames.empty()) {
        end();
        return;
    }
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CAT_JUMP());
    FlipAnime->Stop();
    // The dive's own scale is applied only now; until the frames arrive, the chip's picture stands
    // at the template's scale.
    transform().setLocalScale(CurrentSetting.Scale);
    phase_ = Phase::PLAYING;
    engine::Ref<DiveCharaAnimeObj> self(this);
    FlipAnime->PlayWithFadeOut(frames, CurrentSetting.FlipAnimeSpeed, [self] {
        if (self) self->end();
    });
}

void DiveCharaAnimeObj::end() {
    // Phase and picture are reset before the listeners run, since a listener may put this object
    // back in the pool; nothing here touches the object after that.
    phase_ = Phase::IDLE;
    FlipAnime->SetSprite(nullptr);
    // The provider's listener puts the object back, which drops every listener: all of
    // this dive's listeners are told even so.
    const auto listeners = EndAnimeAction;
    listeners.invoke(this);
}

void DiveCharaAnimeObj::onDisable() {
    phase_ = Phase::IDLE;
    EndAnimeAction.clear();
    CurrentSetting.DefaultSprite = nullptr;
    if (FlipAnime) {
        // The animator shows its remembered picture when a pass ends; it must be none too.
        FlipAnime->DefaultSprite = nullptr;
        FlipAnime->SetSprite(nullptr);
    }
}

void DiveCharaAnimeObj::dumpFields(nlohmann::json& out) const {
    static constexpr const char* kPhases[] = {"idle", "loading", "playing"};
    out["charaID"] = CurrentSetting.CharaID;
    out["layer"] = Layer;
    // The phase is used as an index, so the names must keep the order of the Phase enum.
    out["phase"] = kPhases[static_cast<int>(phase_)];
    out["alpha"] = FlipAnime && FlipAnime->Renderer ? FlipAnime->Renderer->color.a : 0.0f;
    out["sprite"] = FlipAnime && FlipAnime->Renderer && FlipAnime->Renderer->sprite != nullptr;
}
