#pragma once

namespace Assets::Scripts::GameSean {

/// Tuning shared by the board and the block template.
struct GameSettingData {
    /// How far above the finger a dragged piece is held, in world units.
    float offsetFromTouch = 1.0f;
    /// A dragged piece moves this much farther than the finger.
    float touchAcceleration = 1.2f;
    /// With a mouse the pointer is small and hides nothing: the piece moves with it one to
    /// one, and the pointer holds it this far above its lower edge (world units), so the
    /// arrow's tip sits on the bottom row and its body hangs below the piece.
    float mouseAcceleration = 1.0f;
    float mouseOffsetFromPointer = 0.1f;
    /// Scale of a piece resting in its slot.
    float scaleInSlot = 0.5f;
};

}  // namespace Assets::Scripts::GameSean
