/*
 * Builds a small demo scene by creating game objects and adding components to them in code. World
 * sprites and a particle emitter are placed by transform, while texts, a button and a drop-down
 * hang under one canvas and are placed by anchored rectangles. After the build, what remains
 * active is a looping tween on the cat, the emitter, and two callbacks that carry clicks and
 * selections into text labels. Those callbacks hold raw component pointers, so the objects they
 * point to must still exist whenever an event fires.
 */
#include "DemoScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

using namespace engine;

namespace DemoScene {
namespace {

constexpr Color kInk = Color::hex(0x5A3B22);

GameObject* worldSprite(const std::string& name, const std::string& path, Vec3 at, int order, float alpha = 1) {
    auto* o = GameObject::create(name);
    o->transform().setLocalPosition(at);
    auto* r = o->addComponent<SpriteRenderer>(o->context().resources().load<Sprite>(path));
    r->sortingOrder = order;
    r->color.a = alpha;
    return o;
}

// Anchors the text at the parent's centre, so `at` is an offset from there: {0, 130} on the canvas
// sits 130 units from its middle. Raycasts are turned off because a label may cover a control, as
// the button's caption does at the full 200 by 60, and should not take its clicks.
Text* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
            const std::string& font = "NotoSans") {
    auto* o = GameObject::create(name, parent);
    RectLayout::of(o).anchor({0.5f, 0.5f}, size, at);
    auto* t = o->addComponent<Text>(text);
    t->font = font;
    t->fontSize = fontSize;
    t->color = kInk;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void build(Context& ctx) {
    auto& res = ctx.resources();
    auto* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    cam->size = 5;
    cam->backgroundColor = Color::hex(0x7EC3EE);

    // Three chips overlapping: drawing order, not creation order, decides; the last is half transparent.
    worldSprite("ChipBack", "GameScean/Chip", {-0.3f, 3.0f, 0}, 1);
    worldSprite("ChipFront", "GameScean/Chip", {0.3f, 3.0f, 0}, 3);
    worldSprite("ChipMiddle", "GameScean/Chip", {0, 3.3f, 0}, 2, 0.5f);
    auto* cat = worldSprite("Cat", "UI/Cats/4", {0, 4.2f, 0}, 0);
    // A loop count of -1 repeats without end, and Yoyo runs each second pass backwards, so the cat
    // swells and shrinks smoothly instead of jumping back.
    tween::scale(cat->transform(), 0.85f, 1.2f).setLoops(-1, tween::LoopType::Yoyo);

    auto* confetti = GameObject::create("Confetti");
    confetti->transform().setLocalPosition({0, -3.2f, 0});
    auto* emitter = confetti->addComponent<ParticleEmitter>();
    for (int i = 1; i <= 6; ++i) emitter->sprites.push_back(res.load<Sprite>("Effects/Confetti" + std::to_string(i)));
    emitter->rateOverTime = 30;
    emitter->startLifetime = {1.2f, 1.8f};
    emitter->startSpeed = {2.5f, 4};
    emitter->spreadAngle = 40;
    emitter->gravity = {0, -4};
    emitter->startSize = {0.12f, 0.2f};
    emitter->angularVelocity = {-180, 180};
    // Alpha 0 at the end of life lets particles fade out rather than vanish abruptly.
    emitter->endColor = Color(1, 1, 1, 0);
    // Kept above the orders 0 to 3 used by the cat and the chips.
    emitter->sortingOrder = 10;

    auto* canvasObj = GameObject::create("Canvas");
    canvasObj->addComponent<Canvas>();
    label(canvasObj, "English", "Hello, little cats!", {0, 130}, {340, 40}, 24);
    label(canvasObj, "Japanese", "こんにちは、ねこたち", {0, 90}, {340, 40}, 24, "NotoSansCJK-JP");
    Text* counter = label(canvasObj, "Clicks", "Clicks: 0", {0, -45}, {300, 30}, 18);

    auto* buttonObj = GameObject::create("Button", canvasObj);
    RectLayout::of(buttonObj).anchor({0.5f, 0.5f}, {200, 60}, {0, 10});
    buttonObj->addComponent<Image>(res.load<Sprite>("UI/Button/Accent"));
    auto* button = buttonObj->addComponent<Button>();
    Text* caption = label(buttonObj, "Caption", "Tap me", {0, 2}, {200, 60}, 22);
    // Replaces the dark ink colour that label() has just set.
    caption->color = Color::hex(0xFFF8EC);
    caption->bold = true;
    auto* source = buttonObj->addComponent<AudioSource>();
    source->setClip(res.load<AudioClip>("Sounds/SE/POP_Mouth_mono"));
    // The count lives on the heap because it must outlast build(), and copies of the callback then
    // share one number.
    auto clicks = std::make_shared<int>(0);
    button->onClick.add([counter, source, emitter, clicks] {
        // Incrementing before the read makes the first click show 1.
        counter->text = "Clicks: " + std::to_string(++*clicks);
        source->play();
        emitter->emit(40);
    });

    auto* dropObj = GameObject::create("Dropdown", canvasObj);
    RectLayout::of(dropObj).anchor({0.5f, 0.5f}, {200, 44}, {0, -90});
    dropObj->addComponent<Image>(res.load<Sprite>("UI/Button/Light"));
    auto* dropdown = dropObj->addComponent<Dropdown>();
    dropdown->options = {"English", "日本語", "ภาษาไทย"};
    dropdown->captionText = label(dropObj, "Caption", "", {0, 0}, {200, 44}, 18);
    Text* chosen = label(canvasObj, "Chosen", "Chosen: English", {0, -270}, {300, 30}, 16);
    // The argument is a zero-based index into options, so 1 shows "日本語"; it is not range-checked
    // here and must be neither negative nor past the last entry.
    dropdown->onValueChanged.add([chosen, dropdown](int v) {
        chosen->text = "Chosen: " + dropdown->options[static_cast<std::size_t>(v)];
    });
}

}  // namespace DemoScene
