#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/POINT_INT.h"

namespace engine {
class Context;
class SpriteRenderer;
}  // namespace engine

namespace Assets::Scripts::GameSean {

class GameBoard;

/// While a piece is in hand, shows where it lands if let go now: a faint copy of the
/// piece on the squares it would take, and the chips of every row and column it would
/// complete lit with a gentle pulse. It asks the board the question the drop asks
/// (`landingAt`), so the two never disagree; nothing shows where the piece would fly
/// back. It only reads the board. The player's switch "landingPreview" (on when absent)
/// turns it off.
class LandingPreview : public engine::Component {
public:
    static constexpr const char* LANDING_PREVIEW_PP = "landingPreview";
    static constexpr float GHOST_ALPHA = 0.4f;
    /// The lit chips breathe between these alphas, this many times a second.
    static constexpr float PULSE_LOW = 0.45f, PULSE_HIGH = 0.95f, PULSE_RATE = 1.25f;
    /// Above the board's chips, under the piece in hand.
    static constexpr int GHOST_SORTING_ORDER = 30;
    static constexpr int HIGHLIGHT_SORTING_ORDER = 31;

    /// Builds the preview on a child of the board's object.
    static LandingPreview* create(GameBoard& board);

    static bool IsEnable(engine::Context& ctx);
    static void SetEnable(engine::Context& ctx, bool on);

    /// The square the piece in hand lands on, if it is shown now.
    const std::optional<POINT_INT>& landing() const { return landing_; }
    /// The lines lit now: rows 0 to 9, columns 10 to 19.
    const std::vector<int>& lines() const { return lines_; }

    std::string typeName() const override { return "LandingPreview"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void lateUpdate() override;

private:
    engine::SpriteRenderer* renderer(std::vector<engine::SpriteRenderer*>& pool, std::size_t i, const char* sprite,
                                     int order);
    /// Shows the first `ghosts` and `lit` renderers of the pools and hides the rest.
    void show(std::size_t ghosts, std::size_t lit);

    GameBoard* board_ = nullptr;
    std::vector<engine::SpriteRenderer*> ghosts_;
    std::vector<engine::SpriteRenderer*> highlights_;
    std::size_t ghostsShown_ = 0, highlightsShown_ = 0;
    std::optional<POINT_INT> landing_;
    std::vector<int> lines_;
    float pulseTime_ = 0;
};

}  // namespace Assets::Scripts::GameSean
