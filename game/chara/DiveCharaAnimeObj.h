#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "game/animation/SpriteFlipAnime.h"

/// A cat leaping out of its erased chip: shows the chip's picture where the chip was,
/// then plays the cat's dive frames while fading out, and tells its listeners when done.
class DiveCharaAnimeObj : public engine::Component {
public:
    struct Setting {
        int CharaID = 0;
        /// Shown while the dive frames load.
        std::shared_ptr<engine::Sprite> DefaultSprite;
        /// World position.
        engine::Vec3 StartPos{};
        /// Local scale once the frames play.
        engine::Vec3 Scale{1, 1, 1};
        /// Seconds per frame.
        float FlipAnimeSpeed = 0;
    };
    using EndAction = std::function<void(DiveCharaAnimeObj*)>;
    enum class Phase { IDLE, LOADING, PLAYING };

    static constexpr const char* TEMPLATE_NAME = "DiveCharaAnimeObj";
    /// The template of a dive object: a sprite renderer, its flip animator and the tint.
    static engine::Prefab makeTemplate();

    explicit DiveCharaAnimeObj(SpriteFlipAnime* flipAnime) : FlipAnime(flipAnime) {}

    SpriteFlipAnime* FlipAnime;
    Setting CurrentSetting;
    engine::Event<DiveCharaAnimeObj*> EndAnimeAction;
    int Layer = 0;

    void PlayDiveAnime(const Setting& setting, EndAction endAnimeAction = nullptr);
    Setting GetSetting() const { return CurrentSetting; }
    void SetSetting(const Setting& setting) { CurrentSetting = setting; }
    void SetEndAction(EndAction endAnimeAction);
    void SetLayer(int layer) { Layer = layer; }
    Phase phase() const { return phase_; }

    std::string typeName() const override { return "DiveCharaAnimeObj"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDisable() override;

private:
    void playFrames(const SpriteFlipAnime::Sprites& frames);
    void end();

    Phase phase_ = Phase::IDLE;
    /// The template's own tint and scale: a reused object starts from them again, not
    /// from the faded, enlarged look its last dive left.
    engine::Color templateColor_ = engine::Color::white();
    engine::Vec3 templateScale_{1, 1, 1};
};
