#include "game/scenes/ComingScene.h"

#include "engine/core/Context.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/LanguageSelector.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

namespace {
engine::GameObject* panel(GameDefine::SceneIndex scene, int titleTextId) {
    SceneCommon::SlidingScreen screen = SceneCommon::slidingScreen(titleTextId);
    screen.root->addComponent<ComingPanel>(screen.slide, screen.closeButton, [scene] { SceneFlow::leave(scene); });
    return screen.root;
}
}  // namespace

void build(engine::Context&, GameDefine::SceneIndex scene, int titleTextId) { panel(scene, titleTextId); }

void buildInfo(engine::Context&) {
    engine::GameObject* root = panel(GameDefine::SceneIndex::INFO, GameStrings::SCENE_TITLES::INFO().meta.Id);
    LanguageSelector::build(root, {0, -200});
    auto* tutorial = UiBuilder::iconButton(root, "TutorialButton", "UI/Button/Light", "UI/Icons/Tutorial", {0, -110},
                                           {76, 76}, {44, 44});
    tutorial->onClick.add([] { SceneFlow::go(GameDefine::SceneIndex::TUTORIAL); });
}

}  // namespace ComingScene
