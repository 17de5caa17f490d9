#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/sky/SkyType.h"

namespace engine {
class Camera;
class Context;
}
class Cloud;
class SkyStar;
class SkyCloudMover;
class SkyColor;
class RainController;

/// The one sky behind every screen. The first sky placed takes charge and stays across
/// scene changes; a sky placed by a later scene hands its background camera over and
/// goes. The sky in charge runs the day cycle, keeps the clouds moving across the whole
/// window and starts a shower when the title is entered after every fifth game.
class SkyController : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Sky/SkyController";
    /// The render layer of the sky's clouds, stars and rain: only the background camera draws it.
    static constexpr int SKY_LAYER = 8;
    /// World units of half the game area's height, as the scenes' cameras show it.
    static constexpr float VIEW_HALF_HEIGHT = 5;
    static constexpr float RAIN_ONCE_IN_GAME_COUNT = 5;
    static constexpr float RAIN_TIME = 120;
    static constexpr std::array<SkyTimer, 4> skyTimers{{{SkyType::Evening, 120},
                                                        {SkyType::Night, 120},
                                                        {SkyType::Morning, 120},
                                                        {SkyType::Afternoom, 120}}};

    static SkyController* Intc() { return intc_.get(); }

    engine::Ref<engine::Camera> BgCamera;
    std::vector<Cloud*> Clouds;
    std::vector<SkyStar*> Stars;
    SkyCloudMover* CloudMover = nullptr;
    ::SkyColor* SkyColor = nullptr;
    ::RainController* RainController = nullptr;
    /// Games started so far; the saved meta record's count unless a test says otherwise.
    std::function<int()> TotalGameCount;
    /// The build index of the title scene.
    int TitleSceneIndex = 0;

    /// Builds the sky template in the scene being built, with that scene's background
    /// camera, which it makes fill the window and draw the sky layer. Answers the sky in
    /// charge afterwards.
    static SkyController* Place(engine::Camera* bgCamera);

    /// The view's corners in the world, through the background camera.
    engine::Vec3 WorldTopLeft() const { return topLeft_; }
    engine::Vec3 WorldBottomRight() const { return bottomRight_; }

    std::string typeName() const override { return "SkyController"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static inline engine::Ref<SkyController> intc_;
    void takeCamera(engine::Camera* camera);
    /// Sizes the background camera to the window and recomputes the view's corners.
    void fit();
    void onSceneActive(int index);
    engine::Task cycle();
    engine::Task rainTime();

    engine::Vec3 topLeft_{}, bottomRight_{};
    int fittedWidth_ = 0, fittedHeight_ = 0;
    bool inCharge_ = false;
    bool cycleStarted_ = false;
    engine::Event<int, int>::Token sceneToken_ = 0;
};
