#include "game/scenes/ComingScene.h"

#include "engine/core/Context.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/lang/GameStrings.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

namespace {
engine::GameObject* panel(GameDefine::SceneIndex scene, int titleTextId) {
    SlideLeftPanel* slide = nullptr;
    engine::GameObject* root = SceneCommon::slidingScreen("SlidePanel", slide);
    UiBuilder::localLabel(root, "Title", titleTextId, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {260, 48}, true);
    auto* back = UiBuilder::button(root, "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});
    root->addComponent<ComingPanel>(slide, back, [scene] { SceneFlow::leave(scene); });
    return root;
}
}  // namespace

void build(engine::Context&, GameDefine::SceneIndex scene, int titleTextId) { panel(scene, titleTextId); }

}  // namespace ComingScene
