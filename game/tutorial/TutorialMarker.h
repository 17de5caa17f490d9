#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}

namespace Assets::Scripts::GameSean {

/// The pulsing outline on the square where the tutorial's piece is to land.
class TutorialMarker : public engine::Component {
public:
    enum class STATE { NONE = 0, FADING_IN = 1, FADING_OUT = 2 };
    static constexpr float FADE_DURATION = 1.0f;

    // --- scene-set ----------------------------------------------------------------------
    /// The marker pictures, by type.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    STATE state = STATE::NONE;
    float stateTime = 0;

    /// Shows picture `type`; a type outside the pictures changes nothing.
    void setType(int type);
    void setAlpha(float alpha);
    float alpha() const;
    /// Starts pulsing from invisible.
    void startPulse();
    void stopDisplay();

    std::string typeName() const override { return "TutorialMarker"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;

private:
    int type_ = -1;
};

}  // namespace Assets::Scripts::GameSean
