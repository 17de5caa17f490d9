/*
 * Keeps one sky alive across scenes and connects it to the window, the game count and the day
 * cycle. Place hands a camera to a new sky; awake either makes that sky the one in charge or
 * passes its camera to the existing one. After that, start launches the clouds and the cycle,
 * update refits when the window size changes, and scene changes may start rain.
 */
#include "game/sky/SkyController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGeometry.h"
#include "game/persistence/SaveManager.h"
#include "game/sky/Cloud.h"
#include "game/sky/RainController.h"
#include "game/sky/SkyCloudMover.h"
#include "game/sky/SkyColor.h"
#include "game/sky/SkyStar.h"

SkyController* SkyController::Place(engine::Camera* bgCamera) {
    engine::Context& ctx = bgCamera ? bgCamera->context() : engine::Context::current();
    engine::GameObject* root = ctx.prefabs().instantiate(TEMPLATE, nullptr);
    // The camera must be set before activation, because awake reads BgCamera to adopt it or hand
    // it over.
    if (auto* sky = root->getComponent<SkyController>()) sky->BgCamera = bgCamera;
    root->setActive(true);
    // Asks for the sky in charge rather than the one just built, which may have given way in
    // awake.
    return Intc();
}

void SkyController::awake() {
    if (SkyController* inCharge = Intc(); inCharge && inCharge != this) {
        inCharge->takeCamera(BgCamera.get());
        gameObject()->setActive(false);
        gameObject()->destroy();
        return;
    }
    intc_ = this;
    inCharge_ = true;
    gameObject()->dontDestroyOnLoad();
    // A counter that was already assigned is kept.
    if (!TotalGameCount) TotalGameCount = [] { return SaveManager::TotalGameCount(); };
    sceneToken_ = context().scenes().activeSceneChanged.add([this](int, int index) { onSceneActive(index); });
    takeCamera(BgCamera.get());
}

void SkyController::start() {
    if (!inCharge_) return;
    fit();
    if (CloudMover) CloudMover->Initarize(Clouds, topLeft_, bottomRight_);
    startTask(cycle());
}

void SkyController::takeCamera(engine::Camera* camera) {
    if (!camera) return;
    camera->fillsFrame = true;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->cullingMask = 1u << SKY_LAYER;
    BgCamera = camera;
    // Clearing the fitted size makes update fit again if the fit below cannot.
    fittedWidth_ = fittedHeight_ = 0;
    fit();
    // Before the cycle starts nothing needs passing on, because cycle gives BgCamera to SkyColor
    // itself.
    if (SkyColor && cycleStarted_) SkyColor->ChangeCamera(camera);
}

// The size grows with the window's share beyond the game area: a window 1000 high with a game area
// 800 high gives 5 * 1000 / 800 = 6.25. A game area without height falls back to 5, avoiding a
// division by zero.
void SkyController::fit() {
    engine::Camera* cam = BgCamera.get();
    if (!cam) return;
    const engine::ScreenGeometry g = engine::ScreenGeometry::of(context());
    fittedWidth_ = g.width;
    fittedHeight_ = g.height;
    // The whole window at the scale of the game area, so the sky lines up with the scene.
    cam->size = g.gameArea.h > 0 ? VIEW_HALF_HEIGHT * static_cast<float>(g.height) / g.gameArea.h : VIEW_HALF_HEIGHT;
    topLeft_ = cam->screenToWorld({0, cam->pixelRect().h});
    bottomRight_ = cam->screenToWorld({static_cast<float>(g.width), 0});
}

void SkyController::update() {
    if (!inCharge_ || !BgCamera) return;
    const engine::ScreenGeometry g = engine::ScreenGeometry::of(context());
    // Corners are recomputed only when the window's size differs from the last fit.
    if (g.width == fittedWidth_ && g.height == fittedHeight_) return;
    fit();
    if (CloudMover) CloudMover->SetCorners(topLeft_, bottomRight_);
}

void SkyController::onSceneActive(int index) {
    if (!RainController) return;
    const int games = TotalGameCount ? TotalGameCount() : 0;
    if (!RainController::ShouldRain(games, index == TitleSceneIndex, RainController->IsPlayng(),
                                    static_cast<int>(RAIN_ONCE_IN_GAME_COUNT)))
        return;
    RainController->StartRain();
    startTask(rainTime());
}

engine::Task SkyController::rainTime() {
    co_await engine::seconds(RAIN_TIME);
    if (RainController) RainController->EndRain();
}

engine::Task SkyController::cycle() {
    if (!SkyColor) co_return;
    cycleStarted_ = true;
    SkyColor->Initarize(Stars, Clouds, BgCamera.get(), SkyType::Evening);
    SkyColor->SetDefaultColor(SkyType::Evening);
    co_await engine::seconds(1);
    // Evening is already showing, so the loop enters at Night, then takes Morning, Afternoom and
    // Evening before wrapping to index 0 and on again.
    std::size_t index = 1;
    for (;;) {
        SkyColor->ChangeSky(skyTimers[index].Type);
        co_await engine::seconds(skyTimers[index].Interval);
        index = (index + 1) % skyTimers.size();
    }
}

void SkyController::onDestroy() {
    // A sky that gave way never subscribed and never became intc_, so it has nothing to undo.
    if (!inCharge_) return;
    context().scenes().activeSceneChanged.remove(sceneToken_);
    if (intc_ == this) intc_.reset();
}

void SkyController::dumpFields(nlohmann::json& out) const {
    out["inCharge"] = inCharge_;
    out["WorldTopLeft"] = {topLeft_.x, topLeft_.y};
    out["WorldBottomRight"] = {bottomRight_.x, bottomRight_.y};
}
