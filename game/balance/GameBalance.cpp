/*
 * Ties the balance together through static state: the score settings, the level state and the
 * generator are shared, while the stored game count lives on a single component. Initarize
 * replaces the score settings for a scene, StartGame counts the game and starts the generator's
 * clock, and EndGame drops the generator so that the next use builds a new one.
 */
#include "game/balance/GameBalance.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/storage/Settings.h"
#include "game/balance/Score.h"
#include "game/balance/ScoreSettingData.h"

namespace Mirubo::GameBalance {

GameBalance* GameBalance::Initarize(ILevelState* levelState) {
    setLevelState(levelState);
    setScore(std::make_unique<Mirubo::GameBalance::Score>(levelState, ScoreSettingData()));
    return &instance();
}

GameBalance& GameBalance::instance() {
    if (!intc_) {
        engine::GameObject* object = engine::GameObject::create("GameBalance");
        intc_ = object->addComponent<GameBalance>();
        object->dontDestroyOnLoad();
    }
    return *intc_;
}

void GameBalance::StartGame() {
    GameBalance& self = instance();
    // Counted first, so a generator made by the next line gets a total that includes this game.
    // The saturating add keeps the count from overflowing.
    self.setGameCount(engine::saturatingAdd(self.GameCount(), 1));
    BlockIDProvider().StartGame();
}

void GameBalance::EndGame() { blockIDProvider.reset(); }

Mirubo::GameBalance::BlockIDProvider& GameBalance::BlockIDProvider() {
    if (!blockIDProvider)
        blockIDProvider = std::make_unique<Mirubo::GameBalance::BlockIDProvider>(BlockIDSetting(), instance().GameCount());
    return *blockIDProvider;
}

int GameBalance::GameCount() {
    // Settings are read once; after that the cached value answers, and setGameCount updates both.
    if (gameCount < 0) gameCount = context().settings().getInt(PP_GAME_COUNT, 0, 0, INT32_MAX);
    return gameCount;
}

void GameBalance::setGameCount(int count) {
    gameCount = count;
    context().settings().setInt(PP_GAME_COUNT, count);
}

void GameBalance::dumpFields(nlohmann::json& out) const {
    // Writes the raw field, so -1 appears while the count has not been read.
    out["gameCount"] = gameCount;
    out["hasBlockIDProvider"] = blockIDProvider != nullptr;
    if (blockIDProvider) {
        const BlockIDProviderParams& data = blockIDProvider->Data;
        if (blockIDProvider->Pattern) out["pattern"] = blockIDProvider->Pattern->GetPatternName();
        out["currentGetBlocks"] = data.CurrentGetBlocks;
        out["currentSetBlocks"] = data.CurrentSetBlocks;
        out["isUsedItem"] = data.IsUsedItem;
    }
}

void GameBalance::onDestroy() {
    // Only the registered instance clears the reference; destroying another component of this type
    // leaves it alone.
    if (intc_.get() == this) intc_.reset();
}

}  // namespace Mirubo::GameBalance
