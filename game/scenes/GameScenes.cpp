#include "game/scenes/GameScenes.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "game/animation/NewIconTemplate.h"
#include "game/dialog/DialogTemplate.h"
#include "game/gameplay/GetScore.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/ComingScene.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TitleScene.h"
#include "game/sky/SkyTemplate.h"

void registerGameScenes(engine::Context& ctx) {
    using S = GameDefine::SceneIndex;
    registerNewIconTemplate(ctx.prefabs());
    DialogTemplate::registerTemplate(ctx.prefabs());
    registerSkyTemplate(ctx.prefabs());
    GameOverTemplates::registerTemplates(ctx.prefabs());
    Assets::Scripts::GameSean::GetScore::registerTemplate(ctx.prefabs());
    auto& scenes = ctx.scenes();
    auto add = [&](S index, const char* name, engine::SceneManager::Builder build) {
        if (scenes.add(name, std::move(build)) != BuildIndexEx::GetBuildIndex(index))
            throw std::logic_error(std::string("scene ") + name + " is out of build order");
    };
    auto coming = [](const Mirubo::lang::LangStringLoader& title) {
        return [id = title.meta.Id](engine::Context& c) { ComingScene::build(c, id); };
    };
    using T = GameStrings::SCENE_TITLES;
    add(S::TITLE, "Title", TitleScene::build);
    add(S::GAME, "Game", GameScene::build);
    add(S::CATS, "Cats", coming(T::CATS()));
    add(S::INFO, "Info", ComingScene::buildInfo);
    add(S::GAMECLEAR, "GameClear", coming(GameStrings::GAME_CLEARED()));
    add(S::SCORE, "Score", coming(GameStrings::SCORE()));
    add(S::BESTSCORE, "BestScore", coming(T::BEST_SCORE()));
    add(S::RANKING, "Ranking", coming(T::RANKING()));
    add(S::TUTORIAL, "Tutorial", coming(T::TUTORIAL()));
}
