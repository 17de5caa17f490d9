#pragma once
#include "game/balance/BlockIDProviderParams.h"
#include "game/balance/BlockSize.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// Small shapes in every slot but the last; the last one is often big, and always big
/// after three minutes.
class BlockSizePattern : public IPattern {
public:
    explicit BlockSizePattern(IGameBalanceBlockIDProvider* controller = nullptr) : Controller(controller) {}

    BlockIDSettingType GetSettingType() const override { return BlockIDSettingType::SIZE_PATTERN; }
    std::string GetPatternName() const override { return "サイズパターン"; }
    /// Nothing without a controller: there are no statistics to draw with.
    std::vector<int> GetIDs(int length) override;

    /// 1x1 one time in six, 2x2 three in six, 3x3 two in six.
    BlockSizeType GetSmallBlocks();
    /// 4x4 two times in five, 5x5 one in five, otherwise a small size.
    BlockSizeType GetSumBlocks();
    /// 4x4 two times in three, 5x5 one in three.
    BlockSizeType GetBigBlocks();

    static constexpr double EARLY_SECONDS = 180.0;

    IGameBalanceBlockIDProvider* Controller = nullptr;
    BlockIDProviderParams* Data = nullptr;
};

}  // namespace Mirubo::GameBalance
