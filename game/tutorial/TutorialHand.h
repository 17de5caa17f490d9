#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

namespace Assets::Scripts::GameSean {

/// The tutorial's guiding hand: glides again and again from a slot to the target, its
/// fingertip (not the picture's centre) on the path.
class TutorialHand : public engine::Component {
public:
    enum class STATE { NONE = 0, ACTIVE = 1, DISABLE = 2 };
    static constexpr float START_DELAY = 0.2f;
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float GLIDE_DURATION = 2.0f;

    // --- scene-set ----------------------------------------------------------------------
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    /// Where the fingertip is across the picture, as a share of its width from the centre
    /// (negative: left of it).
    float offsetXRatio = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    float offsetX = 0;
    float offsetY = 0;
    STATE state = STATE::ACTIVE;
    engine::tween::Sequence Controller;
    /// The start and end of the glide now running.
    engine::Vec3 CurrentStartPos;
    engine::Vec3 CurrentEndPos;

    /// Starts the endless glide from `startPos` to `endPos`, unless that very glide runs.
    void startDisplay();
    /// Stops the glide and fades the hand out.
    void stopDisplay();
    /// Puts the fingertip at `pos`.
    void setPosition(engine::Vec3 pos);
    void setAlpha(float alpha);
    float alpha() const;

    std::string typeName() const override { return "TutorialHand"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    engine::Vec3 withOffsets(engine::Vec3 pos) const { return {pos.x + offsetX, pos.y + offsetY, pos.z}; }
    engine::tween::TweenHandle fadeTo(float alpha, float seconds);
    engine::tween::TweenHandle fadeOut_;
};

}  // namespace Assets::Scripts::GameSean
