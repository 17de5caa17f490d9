#pragma once
#include <cstdint>
#include <string>

namespace Mirubo::Mediation {

/// What a rewarded advertisement gives, as the network reports it.
struct MiruboReward {
    std::string Type;
    std::int32_t Amount = 0;
};

}  // namespace Mirubo::Mediation
