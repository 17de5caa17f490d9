#include "game/scenes/GameScenes.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "game/animation/NewIconTemplate.h"
#include "game/collection/CatsSceneBuilder.h"
#include "game/collection/CollectionTemplates.h"
#include "game/dialog/DialogTemplate.h"
#include "game/gameplay/GetScore.h"
#include "game/info/CreatorPopUp.h"
#include "game/info/GameEvaluteDialogs.h"
#include "game/info/InfoScene.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/ComingScene.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"
#include "game/scenes/TitleScene.h"
#include "game/sky/SkyTemplate.h"

void registerGameScenes(engine::Context& ctx) {
    using S = GameDefine::SceneIndex;
    registerNewIconTemplate(ctx.prefabs());
    SceneTransitionCloudsAnime::registerTemplate(ctx.prefabs());
    DialogTemplate::registerTemplate(ctx.prefabs());
    registerSkyTemplate(ctx.prefabs());
    CollectionTemplates::registerTemplates(ctx);
    GameOverTemplates::registerTemplates(ctx.prefabs());
    Assets::Scripts::GameSean::GetScore::registerTemplate(ctx.prefabs());
    CreatorPopUp::registerTemplate(ctx.prefabs());
    GameEvaluteDialogs::Install();
    auto& scenes = ctx.scenes();
    // Follows every scene change from the first one on, whichever scene the run starts in.
    SceneChangeManager::Instance();
    auto add = [&](S index, const char* name, engine::SceneManager::Builder build) {
        if (scenes.add(name, std::move(build)) != BuildIndexEx::GetBuildIndex(index))
            throw std::logic_error(std::string("scene ") + name + " is out of build order");
    };
    auto coming = [](S scene, const Mirubo::lang::LangStringLoader& title) {
        return [scene, id = title.meta.Id](engine::Context& c) { ComingScene::build(c, scene, id); };
    };
    using T = GameStrings::SCENE_TITLES;
    add(S::TITLE, "Title", TitleScene::build);
    add(S::GAME, "Game", GameScene::build);
    add(S::CATS, "Cats", CatsSceneBuilder::build);
    add(S::INFO, "Info", InfoScene::build);
    add(S::GAMECLEAR, "GameClear", coming(S::GAMECLEAR, GameStrings::GAME_CLEARED()));
    add(S::SCORE, "Score", coming(S::SCORE, GameStrings::SCORE()));
    add(S::BESTSCORE, "BestScore", coming(S::BESTSCORE, T::BEST_SCORE()));
    add(S::RANKING, "Ranking", coming(S::RANKING, T::RANKING()));
    add(S::TUTORIAL, "Tutorial", coming(S::TUTORIAL, T::TUTORIAL()));
}
