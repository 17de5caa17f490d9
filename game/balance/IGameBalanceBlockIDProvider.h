#pragma once
#include "game/balance/BlockIDProviderParams.h"

namespace Mirubo::GameBalance {

/// What a strategy needs of the generator that owns it.
class IGameBalanceBlockIDProvider {
public:
    virtual ~IGameBalanceBlockIDProvider() = default;
    virtual BlockIDProviderParams& GetGameBalanceData() = 0;
};

}  // namespace Mirubo::GameBalance
