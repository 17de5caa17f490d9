#include "game/scenes/GameManager.h"

#include "engine/app/App.h"
#include "engine/core/Context.h"
#include "game/scenes/GameDefine.h"

void GameManager::gameSetting() {
    if (auto* app = engine::Context::current().service<engine::App>()) app->setTargetFrameRate(GameDefine::TARGET_FPS);
}
