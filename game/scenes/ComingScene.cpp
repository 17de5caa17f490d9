/*
 * Builds the sliding screen and gives its slide and close button to a panel component, whose
 * closing callback leaves the scene.
 */
#include "game/scenes/ComingScene.h"

#include "engine/core/Context.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"

namespace ComingScene {

void build(engine::Context&, GameDefine::SceneIndex scene, int titleTextId) {
    SceneCommon::SlidingScreen screen = SceneCommon::slidingScreen(titleTextId);
    // `scene` is captured by value because the callback runs after this function has returned.
    screen.root->addComponent<ComingPanel>(screen.slide, screen.closeButton, [scene] { SceneFlow::leave(scene); });
}

}  // namespace ComingScene
