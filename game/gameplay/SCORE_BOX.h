#pragma once
#include "engine/core/Math.h"

namespace Assets::Scripts::GameSean {

/// Where a score popup shows, and its amount.
struct SCORE_BOX {
    SCORE_BOX() = default;
    SCORE_BOX(engine::Vec3 pos_, int score_) : pos(pos_), score(score_) {}
    engine::Vec3 pos;
    int score = 0;
};

}  // namespace Assets::Scripts::GameSean
