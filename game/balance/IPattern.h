#pragma once
#include <string>
#include <vector>

#include "game/balance/BlockIDSettingType.h"

namespace Mirubo::GameBalance {

/// A strategy that turns a request into shape IDs.
class IPattern {
public:
    virtual ~IPattern() = default;
    virtual BlockIDSettingType GetSettingType() const = 0;
    virtual std::string GetPatternName() const = 0;
    /// One shape ID per slot, slot 0 first.
    virtual std::vector<int> GetIDs(int length) = 0;
};

}  // namespace Mirubo::GameBalance
