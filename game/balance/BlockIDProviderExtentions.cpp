/*
 * Forwards both calls unchanged to PatternLoader, so an unknown setting gives an empty name or a
 * null strategy, and the caller owns the strategy returned.
 */
#include "game/balance/BlockIDProviderExtentions.h"

#include "game/balance/PatternLoader.h"

namespace Mirubo::GameBalance {

std::string BlockIDProviderExtentions::GetStg(BlockIDSettingType type) { return PatternLoader::GetPatternStg(type); }

std::unique_ptr<IPattern> BlockIDProviderExtentions::LoadPattern(BlockIDSettingType type,
                                                                 IGameBalanceBlockIDProvider* controller) {
    return PatternLoader::LoadPattern(type, controller);
}

}  // namespace Mirubo::GameBalance
