#pragma once
#include <memory>
#include <string>

#include "game/balance/BlockIDSettingType.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// Makes the strategy for a setting.
class PatternLoader {
public:
    PatternLoader() = delete;
    /// The strategy bound to `controller`; null for a value that names none.
    static std::unique_ptr<IPattern> LoadPattern(BlockIDSettingType type, IGameBalanceBlockIDProvider* controller);
    /// The display name of the strategy; empty for a value that names none.
    static std::string GetPatternStg(BlockIDSettingType item);
};

}  // namespace Mirubo::GameBalance
