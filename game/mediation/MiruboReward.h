#pragma once
#include <string>

namespace MiruboMediation {

/// What a rewarded video gives when it was watched to the end.
struct MiruboReward {
    std::string Type = "item";
    int Amount = 1;
};

}  // namespace MiruboMediation
