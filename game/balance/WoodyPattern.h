#pragma once
#include "game/balance/BlockIDProviderParams.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// The shipped strategy: the first slot from the early table, a short run of copies of
/// it, the other slots from the early table for the first minute and the late one after.
class WoodyPattern : public IPattern {
public:
    explicit WoodyPattern(IGameBalanceBlockIDProvider* controller = nullptr) : Controller(controller) {}

    BlockIDSettingType GetSettingType() const override { return BlockIDSettingType::WOODY_PATTERN; }
    std::string GetPatternName() const override { return "WOODYパターン"; }
    /// Nothing without a controller: there are no statistics to draw with.
    std::vector<int> GetIDs(int length) override;

    /// One shape of the early table (F1 48 %, F2 24 %, F3 19 %, F4 9 %).
    int NextBlockInTime();
    /// One shape of the late table (F2 64 %, F3 24 %, F4 12 %).
    int NextBlockOutTime();
    /// How many leading slots repeat the first shape: 1, 2 or 3.
    int SameBlock();

    static constexpr double EARLY_SECONDS = 60.0;

    IGameBalanceBlockIDProvider* Controller = nullptr;
    BlockIDProviderParams* Data = nullptr;
};

}  // namespace Mirubo::GameBalance
