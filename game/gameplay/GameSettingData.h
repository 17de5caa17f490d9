#pragma once

namespace Assets::Scripts::GameSean {

/// Tuning shared by the board and the block template.
struct GameSettingData {
    /// How far above the finger a dragged piece is held, in world units.
    float offsetFromTouch = 1.0f;
    /// A dragged piece moves this much farther than the finger.
    float touchAcceleration = 1.2f;
    /// Scale of a piece resting in its slot.
    float scaleInSlot = 0.5f;
};

}  // namespace Assets::Scripts::GameSean
