#pragma once
#include <memory>

#include "engine/anim/ClipLibrary.h"

/// The trophy's animations for the named clip player, on an object with the children
/// "Rays", "Cup" and "Ribbon": "BestScore" (rays turning, the cup bouncing, the ribbon
/// saying a new best; made to repeat) and "HighScore" (the cup pops in once under the
/// top-three ribbon, the rays stay still).
namespace TrophyClips {

inline constexpr const char* BEST_SCORE = "BestScore";
inline constexpr const char* HIGH_SCORE = "HighScore";
inline constexpr float BEST_SCORE_SECONDS = 1.6f;
inline constexpr float HIGH_SCORE_SECONDS = 0.6f;

std::shared_ptr<const engine::anim::ClipLibrary> library();

}  // namespace TrophyClips
