/*
 * Assembles the collection scene in code. The canvas, panel and close button of the shared sliding
 * screen are handed to a CatsScene component, which then receives one CatButton per cat;
 * activating the grid at the end passes control to that component.
 */
#include "game/collection/CatsSceneBuilder.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectLayout.h"
#include "game/collection/CatButton.h"
#include "game/collection/CatsScene.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/TitleSean.h"
#include "game/scenes/UiBuilder.h"

namespace CatsSceneBuilder {

void build(engine::Context& ctx) {
    SceneCommon::SlidingScreen screen = SceneCommon::slidingScreen(GameStrings::SCENE_TITLES::CATS().meta.Id);
    // Built inactive: the screen reads progress when it wakes, with every part in place.
    engine::GameObject* grid = engine::GameObject::create("CatGrid", screen.root);
    engine::RectLayout::of(grid).stretch();
    grid->setActive(false);
    auto* scene = grid->addComponent<CatsScene>();
    scene->mainCanvas = screen.canvas;
    scene->Anim = screen.slide;
    scene->buttonTop = screen.closeButton;
    scene->onClosed = [] { SceneFlow::leave(GameDefine::SceneIndex::CATS); };

    auto normal = ctx.resources().load<engine::Sprite>("UI/CatButton");
    auto locked = ctx.resources().load<engine::Sprite>("UI/CatButtonLocked");
    const float pitch = CELL + GAP;
    for (int i = 0; i < TitleSean::CAT_COUNT; ++i) {
        // The grid fills row by row: i = 5, which is cat 6, lands in column 1 of row 1.
        const int column = i % COLUMNS, row = i / COLUMNS;
        // Offsets are taken from the middle of the grid, and row 0 has the largest y. The pitch is
        // 68 + 10 = 78, so cat 1 sits at x = -1.5 * 78 = -117 and y = -42 + 2 * 78 = 114.
        const engine::Vec2 at{(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * pitch,
                              GRID_CENTRE_Y + ((ROWS - 1) / 2.0f - static_cast<float>(row)) * pitch};
        engine::Button* button =
            UiBuilder::button(grid, "Cat" + std::to_string(i + 1), "UI/CatButtonLocked", "", at, {CELL, CELL});
        auto* picture = engine::GameObject::create("Picture", button->gameObject());
        engine::RectLayout::of(picture).anchor({0.5f, 0.5f}, {PICTURE, PICTURE});
        auto* image = picture->addComponent<engine::Image>();
        image->preserveAspect = true;
        // The picture lies over the button and must not catch the taps meant for it.
        image->raycastTarget = false;
        auto* cat = button->gameObject()->addComponent<CatButton>();
        cat->button = button;
        cat->image = image;
        cat->normalSprite = normal;
        cat->disabledSprite = locked;
        // Added in id order, since CatsScene works out the cat from the position alone.
        scene->catButtons.push_back(cat);
    }
    grid->setActive(true);
}

}  // namespace CatsSceneBuilder
