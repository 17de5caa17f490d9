/*
 * Fills the prefab registry of the given context with the templates that screens instantiate
 * later, then its scene manager with nine scene builders. Templates go in first, so a scene that
 * is built right after registration finds them. The scene change manager is made between the two
 * steps, and the scenes follow in an order that is checked against the build indices one by one.
 */
#include "game/scenes/GameScenes.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "game/animation/NewIconTemplate.h"
#include "game/collection/CatsSceneBuilder.h"
#include "game/collection/CollectionTemplates.h"
#include "game/dialog/DialogTemplate.h"
#include "game/chara/GetCharaScore.h"
#include "game/gameplay/GetScore.h"
#include "game/info/CreatorPopUp.h"
#include "game/info/GameEvaluteDialogs.h"
#include "game/info/InfoScene.h"
#include "game/lang/GameStrings.h"
#include "game/mediation/MediationTemplates.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/results/ResultScenes.h"
#include "game/sky/SkyTemplate.h"

void registerGameScenes(engine::Context& ctx) {
    using S = GameDefine::SceneIndex;
    // Templates are looked up by path when they are needed. The cloud cover, for one, is
    // instantiated on the way to the board, so its template has to be here before the first such
    // move.
    registerNewIconTemplate(ctx.prefabs());
    SceneTransitionCloudsAnime::registerTemplate(ctx.prefabs());
    DialogTemplate::registerTemplate(ctx.prefabs());
    registerSkyTemplate(ctx.prefabs());
    CollectionTemplates::registerTemplates(ctx);
    GameOverTemplates::registerTemplates(ctx.prefabs());
    Assets::Scripts::GameSean::GetScore::registerTemplate(ctx.prefabs());
    CreatorPopUp::registerTemplate(ctx.prefabs());
    GameEvaluteDialogs::Install();
    GetCharaScore::registerTemplate(ctx.prefabs());
    Mirubo::Mediation::registerTemplates(ctx.prefabs());
    auto& scenes = ctx.scenes();
    // Follows every scene change from the first one on, whichever scene the run starts in.
    SceneChangeManager::Instance();
    // The position the scene manager hands back must equal the build index of the same enumerator,
    // because SceneFlow loads scenes by that number. A call moved out of turn below throws here
    // instead of letting a later move open the wrong screen.
    auto add = [&](S index, const char* name, engine::SceneManager::Builder build) {
        if (scenes.add(name, std::move(build)) != BuildIndexEx::GetBuildIndex(index))
            throw std::logic_error(std::string("scene ") + name + " is out of build order");
    };
    add(S::TITLE, "Title", TitleScene::build);
    add(S::GAME, "Game", GameScene::build);
    add(S::CATS, "Cats", CatsSceneBuilder::build);
    add(S::INFO, "Info", InfoScene::build);
    add(S::GAMECLEAR, "GameClear", ResultScenes::buildGameClear);
    add(S::SCORE, "Score", ResultScenes::buildScore);
    add(S::BESTSCORE, "BestScore", ResultScenes::buildBestScore);
    add(S::RANKING, "Ranking", ResultScenes::buildRanking);
    add(S::TUTORIAL, "Tutorial", TutorialScene::build);
}
