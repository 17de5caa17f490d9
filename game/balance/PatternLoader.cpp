/*
 * Maps each setting to a newly made strategy that the caller owns.
 */
#include "game/balance/PatternLoader.h"

#include "game/balance/BlockLevelPattern.h"
#include "game/balance/BlockSizePattern.h"
#include "game/balance/WoodyPattern.h"

namespace Mirubo::GameBalance {

std::unique_ptr<IPattern> PatternLoader::LoadPattern(BlockIDSettingType type, IGameBalanceBlockIDProvider* controller) {
    switch (type) {
        case BlockIDSettingType::WOODY_PATTERN: return std::make_unique<WoodyPattern>(controller);
        case BlockIDSettingType::LEVEL_PATTERN: return std::make_unique<BlockLevelPattern>(controller);
        case BlockIDSettingType::SIZE_PATTERN: return std::make_unique<BlockSizePattern>(controller);
    }
    // Reached only by a value outside the enum. BlockIDProvider relies on this null to fall back
    // to WOODY_PATTERN or to keep its current strategy.
    return nullptr;
}

std::string PatternLoader::GetPatternStg(BlockIDSettingType item) {
    // Makes a temporary strategy just to ask its name, so it needs no controller.
    auto pattern = LoadPattern(item, nullptr);
    return pattern ? pattern->GetPatternName() : std::string();
}

}  // namespace Mirubo::GameBalance
