#include "game/scenes/GameScenes.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "game/animation/NewIconTemplate.h"
#include "game/gameplay/GetScore.h"
#include "game/scenes/ComingScene.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TitleScene.h"
#include "game/sky/SkyTemplate.h"

void registerGameScenes(engine::Context& ctx) {
    using S = GameDefine::SceneIndex;
    registerNewIconTemplate(ctx.prefabs());
    registerSkyTemplate(ctx.prefabs());
    Assets::Scripts::GameSean::GetScore::registerTemplate(ctx.prefabs());
    auto& scenes = ctx.scenes();
    auto add = [&](S index, const char* name, engine::SceneManager::Builder build) {
        if (scenes.add(name, std::move(build)) != BuildIndexEx::GetBuildIndex(index))
            throw std::logic_error(std::string("scene ") + name + " is out of build order");
    };
    auto coming = [](const char* title) { return [title](engine::Context& c) { ComingScene::build(c, title); }; };
    add(S::TITLE, "Title", TitleScene::build);
    add(S::GAME, "Game", GameScene::build);
    add(S::CATS, "Cats", coming("Cats"));
    add(S::INFO, "Info", coming("Information"));
    add(S::GAMECLEAR, "GameClear", coming("Game clear"));
    add(S::SCORE, "Score", coming("Score"));
    add(S::BESTSCORE, "BestScore", coming("Best score"));
    add(S::RANKING, "Ranking", coming("Ranking"));
    add(S::TUTORIAL, "Tutorial", coming("Tutorial"));
}
