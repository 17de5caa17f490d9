#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/dialog/IAndroidBackBtn.h"
#include "game/gameplay/POINT_INT.h"

namespace engine {
class SpriteRenderer;
}

namespace Assets::Scripts::GameSean {

class Block;
class GameBoard;

/// Play with keys or a game controller: 1, 2, 3 (Tab, Shift+Tab, the shoulders) take a
/// waiting piece over the board onto a square where it fits; the arrows (d-pad, stick)
/// move it one square at a time; Enter, Space or A lets go – a drop that would not fit
/// shakes the piece and keeps it; the back key (Escape, B) sends it home. The slot of the
/// piece in hand glows. Keys act only where a touch could start or end a drag; a pointer
/// drag is left alone. Runs before the user interface reads the keys, and takes the
/// ones it uses.
class BoardKeyControl : public engine::Component, public IAndroidBackBtn {
public:
    static constexpr float SHAKE_DURATION = 0.3f;
    /// World units either side, and swings a second.
    static constexpr float SHAKE_AMPLITUDE = 0.08f, SHAKE_RATE = 9.0f;

    static BoardKeyControl* create(GameBoard& board);

    /// Takes the piece of `slot` into hand; false when the board is not waiting or the
    /// slot holds no enabled piece.
    bool pick(int slot);
    /// Moves the piece in hand by whole squares, staying on the board.
    void move(int dx, int dy);
    /// Lets go: the piece lands, or shakes and stays in hand when it does not fit.
    void drop();
    /// Sends the piece in hand home (the back key).
    void Close() override;

    /// The square of the piece's top-left cell while it is in hand.
    const std::optional<POINT_INT>& cursor() const { return cursor_; }
    bool shaking() const { return shakeTime_ < SHAKE_DURATION; }

    std::string typeName() const override { return "BoardKeyControl"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
    void onDisable() override;

private:
    Block* held() const;
    /// A drop of `piece` with its top-left cell on `square` lands there.
    bool landsOn(POINT_INT square, const Block& piece) const;
    void place();
    void release();
    /// The slot after (or before) the last one taken that holds an enabled piece.
    int nextSlot(int step) const;
    void showSlotGlow(int slot);

    GameBoard* board_ = nullptr;
    std::optional<POINT_INT> cursor_;
    int lastSlot_ = -1;
    float shakeTime_ = SHAKE_DURATION;
    bool byPad_ = false;
    bool inBackList_ = false;
    engine::SpriteRenderer* glow_ = nullptr;
};

}  // namespace Assets::Scripts::GameSean
