/*
 * Keeps the counters of one game and passes each shape request to the current strategy, which
 * reads those counters back through the `this` given to it at loading.
 */
#include "game/balance/BlockIDProvider.h"

#include "engine/core/Context.h"
#include "game/balance/PatternLoader.h"

namespace Mirubo::GameBalance {

BlockIDProvider::BlockIDProvider(BlockIDSettingType Setting, int TotalGameCount) {
    Pattern = PatternLoader::LoadPattern(Setting, this);
    if (!Pattern) Pattern = PatternLoader::LoadPattern(BlockIDSettingType::WOODY_PATTERN, this);
    Data.TodayGameCount = todayGameCount_;
    Data.TotalGameCount = TotalGameCount;
}

void BlockIDProvider::StartGame() {
    Data.StartGameTime = engine::Context::current().clock().now();
    ++todayGameCount_;
    ++Data.TodayGameCount;
}

std::vector<int> BlockIDProvider::GetBlockIDs(int length) {
    // Counted before the strategy runs, so the first request sees CurrentGetBlocks at 1. The item
    // flag is cleared only afterwards, because the strategy has to see it during this request.
    ++Data.CurrentGetBlocks;
    std::vector<int> ids = Pattern->GetIDs(length);
    Data.IsUsedItem = false;
    return ids;
}

void BlockIDProvider::SetBlockToGameBord(int /*ID*/) { ++Data.CurrentSetBlocks; }

void BlockIDProvider::UseItem() { Data.IsUsedItem = true; }

void BlockIDProvider::ChangeBlockIDSetting(BlockIDSettingType Setting) {
    if (auto next = PatternLoader::LoadPattern(Setting, this)) Pattern = std::move(next);
}

}  // namespace Mirubo::GameBalance
