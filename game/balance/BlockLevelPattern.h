#pragma once
#include "game/balance/BlockIDProviderParams.h"
#include "game/balance/BlockLevel.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// Easy and very easy requests in turn, one slot swapped for a harder shape on a rhythm
/// of the request count, and harder shapes more often after two minutes.
class BlockLevelPattern : public IPattern {
public:
    explicit BlockLevelPattern(IGameBalanceBlockIDProvider* controller = nullptr) : Controller(controller) {}

    BlockIDSettingType GetSettingType() const override { return BlockIDSettingType::LEVEL_PATTERN; }
    std::string GetPatternName() const override { return "レベルパターン"; }
    /// Nothing without a controller: there are no statistics to draw with.
    std::vector<int> GetIDs(int length) override;

    /// Whether the request count is a multiple of `n`.
    bool IsOnceToTimes(int n) const;

    static constexpr double EARLY_SECONDS = 120.0;

    IGameBalanceBlockIDProvider* Controller = nullptr;
    BlockIDProviderParams* Data = nullptr;

private:
    static BlockLevelType hardOrVeryHard();
};

}  // namespace Mirubo::GameBalance
