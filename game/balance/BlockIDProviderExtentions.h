/*
 * Offers two static calls that take a setting and answer with its strategy's display name or with
 * a new strategy bound to the given controller.
 */
#pragma once
#include <memory>
#include <string>

#include "game/balance/BlockIDSettingType.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// The strategy factory spoken from the setting itself.
class BlockIDProviderExtentions {
public:
    BlockIDProviderExtentions() = delete;
    static std::string GetStg(BlockIDSettingType type);
    static std::unique_ptr<IPattern> LoadPattern(BlockIDSettingType type, IGameBalanceBlockIDProvider* controller);
};

}  // namespace Mirubo::GameBalance
