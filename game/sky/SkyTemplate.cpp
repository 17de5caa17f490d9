/*
 * Registers the builder for the whole sky object: stars, clouds, rain and the components that run
 * them. The root is created inactive, children are built and collected, and the pointers are then
 * wired into SkyController, so everything is in place before any awake runs. One settings table,
 * loaded once per build, gives both the stars' first opacity and SkyColor's steps.
 */
#include "game/sky/SkyTemplate.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/sky/Cloud.h"
#include "game/sky/RainController.h"
#include "game/sky/SkyCloudMover.h"
#include "game/sky/SkyColor.h"
#include "game/sky/SkyController.h"
#include "game/sky/SkyStar.h"

namespace {

using engine::Vec3;

/// Where the clouds stand when the first scene opens; they drift on from there.
constexpr Vec3 kCloudStarts[] = {{-1.6f, 3.9f, 0}, {1.9f, 2.2f, 0}, {-0.6f, -0.4f, 0}, {2.2f, -2.9f, 0}};
/// The stars of the upper sky, with their scale: above the board and around the title.
constexpr Vec3 kStars[] = {{-2.4f, 4.6f, 0.9f}, {-1.1f, 4.2f, 0.6f}, {0.3f, 4.7f, 1.0f},  {1.5f, 4.3f, 0.7f},
                           {2.5f, 4.8f, 0.8f},  {-2.0f, 3.5f, 0.5f}, {0.9f, 3.6f, 0.6f},  {2.2f, 3.3f, 0.9f},
                           {-2.7f, 2.6f, 0.7f}, {-0.4f, 2.9f, 0.5f}, {1.9f, 2.5f, 0.5f},  {-3.4f, 4.0f, 0.8f},
                           {3.3f, 3.9f, 0.7f},  {-3.6f, 1.8f, 0.6f}, {3.5f, 2.0f, 0.6f}};
/// Drops a second at the full shower.
constexpr float kRainRate = 90;

// Everything drawn here goes on the sky layer, the only one in the culling mask SkyController
// gives its camera. The orders used are -90 for stars, -80 to -77 for clouds and -40 for rain.
engine::SpriteRenderer* skySprite(engine::GameObject* o, const std::string& path, int order) {
    auto* r = o->addComponent<engine::SpriteRenderer>(o->context().resources().load<engine::Sprite>(path));
    r->renderLayer = SkyController::SKY_LAYER;
    r->sortingOrder = order;
    return r;
}

engine::ParticleEmitter* rainEmitter(engine::GameObject* o) {
    auto* e = o->addComponent<engine::ParticleEmitter>();
    // The emitter stays still until RainController plays it.
    e->playOnAwake = false;
    // RainController reads this rate when it wakes and uses it as the top of its fade-in.
    e->rateOverTime = kRainRate;
    e->startLifetime = {1.4f, 1.8f};
    e->startSpeed = {7.5f, 9.5f};
    e->direction = {0.08f, -1};
    e->shapeSize = {13, 0};  // wide enough for a landscape window's bars
    e->startSize = {0.05f, 0.07f};
    e->startColor = engine::Color::hex(0xE8F1FF, 0.75f);
    e->endColor = engine::Color::hex(0xE8F1FF, 0.35f);
    e->sprites = {o->context().resources().load<engine::Sprite>("Sky/RainDrop")};
    // Leaves room above the full shower: 90 drops a second living at most 1.8 s make about 162 at
    // once.
    e->maxParticles = 400;
    e->simulationSpace = engine::ParticleEmitter::SimulationSpace::World;
    e->renderLayer = SkyController::SKY_LAYER;
    e->sortingOrder = -40;
    return e;
}

}  // namespace

void registerSkyTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(SkyController::TEMPLATE, [](engine::GameObject* parent) {
        // Without a parent there is no object to take the context from, so the current one serves.
        engine::Context& ctx = parent ? parent->context() : engine::Context::current();
        auto* root = engine::GameObject::create(ctx, "Sky", parent);
        root->setActive(false);  // wakes once Place has handed it the camera
        const SkySettingTable settings = SkySettings::Load(ctx.resources());

        std::vector<SkyStar*> stars;
        // Evening's opacity is used because the cycle opens on Evening and SetDefaultColor does
        // not touch the stars. With the built-in settings it is 0, so they begin invisible.
        const float starAlpha = settings[static_cast<int>(SkyType::Evening)].StarAlpha;
        for (std::size_t i = 0; i < std::size(kStars); ++i) {
            auto* o = engine::GameObject::create(ctx, "Star" + std::to_string(i), root);
            // The z of a kStars entry is its scale, not a depth, so the position gets 0 instead.
            o->transform().setLocalPosition({kStars[i].x, kStars[i].y, 0});
            o->transform().setLocalScale(kStars[i].z);
            skySprite(o, "Sky/Star", -90)->color.a = starAlpha;
            stars.push_back(o->addComponent<SkyStar>());
        }
        std::vector<Cloud*> clouds;
        for (std::size_t i = 0; i < std::size(kCloudStarts); ++i) {
            // Clouds count from 1, and the same number picks the sprite: index 0 is Cloud1 with
            // "Sky/Cloud1" at order -80. Adding an entry to kCloudStarts therefore needs a
            // matching sprite.
            auto* o = engine::GameObject::create(ctx, "Cloud" + std::to_string(i + 1), root);
            o->transform().setLocalPosition(kCloudStarts[i]);
            auto* cloud = o->addComponent<Cloud>();
            cloud->Render = skySprite(o, "Sky/Cloud" + std::to_string(i + 1), -80 + static_cast<int>(i));
            clouds.push_back(cloud);
        }
        auto* rainObject = engine::GameObject::create(ctx, "Rain", root);
        rainObject->transform().setLocalPosition({0, 5.8f, 0});
        auto* emitter = rainEmitter(rainObject);
        auto* rain = rainObject->addComponent<RainController>();
        // Setting the emitter here spares awake its component lookup.
        rain->rain = emitter;

        auto* color = root->addComponent<SkyColor>();
        // Replaces the built-in table the component starts with. Load returns either a table whose
        // skies all passed Check or the built-in one, so no further test is made here.
        color->SkySettings = settings;
        auto* sky = root->addComponent<SkyController>();
        // SkyController receives the same cloud and star pointers and later passes them to
        // SkyCloudMover and SkyColor, whose own lists stay empty until then.
        sky->Clouds = clouds;
        sky->Stars = stars;
        sky->CloudMover = root->addComponent<SkyCloudMover>();
        sky->SkyColor = color;
        sky->RainController = rain;
        return root;
    });
}
