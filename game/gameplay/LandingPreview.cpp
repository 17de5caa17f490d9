/*
 * Draws where the piece in hand would land and which lines it would complete. Each frame
 * lateUpdate asks the board for the landing square and the completed lines, places pooled
 * renderers on those squares, and lets show switch on just as many as are needed. The renderers in
 * use are always the first ones of each pool, so two counts are enough to know what is visible.
 */
#include "game/gameplay/LandingPreview.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"

namespace Assets::Scripts::GameSean {

LandingPreview* LandingPreview::create(GameBoard& board) {
    auto* o = engine::GameObject::create("LandingPreview", board.gameObject());
    auto* preview = o->addComponent<LandingPreview>();
    preview->board_ = &board;
    return preview;
}

bool LandingPreview::IsEnable(engine::Context& ctx) { return ctx.settings().getInt(LANDING_PREVIEW_PP, 1) != 0; }
void LandingPreview::SetEnable(engine::Context& ctx, bool on) { ctx.settings().setInt(LANDING_PREVIEW_PP, on ? 1 : 0); }

engine::SpriteRenderer* LandingPreview::renderer(std::vector<engine::SpriteRenderer*>& pool, std::size_t i,
                                                 const char* sprite, int order) {
    // Made the first time this many are needed, then kept: a drag makes no objects.
    while (pool.size() <= i) {
        auto* o = engine::GameObject::create(sprite, gameObject());
        auto* r = o->addComponent<engine::SpriteRenderer>(context().resources().load<engine::Sprite>(sprite));
        r->sortingOrder = order;
        // New renderers start disabled to match the counts in show, which enables only the indices
        // from the old count upwards.
        r->setEnabled(false);
        pool.push_back(r);
    }
    return pool[i];
}

// Going from 4 ghosts to 3 disables only index 3, and going back enables only index 3. The pools
// must already hold the requested number, so the renderers are fetched before this is called.
void LandingPreview::show(std::size_t ghosts, std::size_t lit) {
    // Only the renderers whose state changes are touched: a steady drag toggles nothing.
    for (std::size_t i = ghosts; i < ghostsShown_; ++i) ghosts_[i]->setEnabled(false);
    for (std::size_t i = lit; i < highlightsShown_; ++i) highlights_[i]->setEnabled(false);
    for (std::size_t i = ghostsShown_; i < ghosts; ++i) ghosts_[i]->setEnabled(true);
    for (std::size_t i = highlightsShown_; i < lit; ++i) highlights_[i]->setEnabled(true);
    ghostsShown_ = ghosts;
    highlightsShown_ = lit;
}

void LandingPreview::lateUpdate() {
    // Cleared each frame, so landing() and lines() are empty whenever nothing is shown.
    landing_.reset();
    lines_.clear();
    Block* piece = board_ ? board_->movingBlock.get() : nullptr;
    if (piece && piece->pattern && board_->state == GameBoard::STATE::MOVING_BLOCK &&
        piece->state == Block::STATE::MOVING && IsEnable(context()))
        landing_ = board_->landingAt(piece->transform().localPosition().xy(), *piece);
    if (!landing_) {
        // The next landing starts its pulse from the same point instead of somewhere in mid-wave.
        pulseTime_ = 0;
        show(0, 0);
        return;
    }
    const BlockPattern& p = *piece->pattern;
    const int x = landing_->x, y = landing_->y;
    std::array<bool, 100> lit{};
    lines_ = board_->linesCompletedAt(x, y, p);
    for (int line : lines_)
        for (int i = 0; i < 10; ++i) lit[static_cast<std::size_t>(line < 10 ? i + 10 * line : (line - 10) + 10 * i)] = true;

    pulseTime_ += context().time().deltaTime();
    // Maps the sine to 0 ... 1, so the alpha runs from 0.45 to 0.95 and is 0.70 where the sine is
    // zero. At 1.25 pulses a second one cycle takes 0.8 s.
    const float wave = 0.5f + 0.5f * std::sin(pulseTime_ * PULSE_RATE * 6.2831853f);
    const float pulse = PULSE_LOW + (PULSE_HIGH - PULSE_LOW) * wave;
    auto place = [&](engine::SpriteRenderer* r, int sx, int sy, float alpha) {
        r->transform().setLocalPosition(board_->getChipPositionOnBoard(sx, sy));
        r->color = engine::Color(1, 1, 1, alpha);
    };
    std::size_t ghosts = 0, lights = 0;
    // The landing square belongs to the pattern's cell (0, 0), so cell (c, r) is drawn at (x + c,
    // y + r).
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c)
            if (p.isThereChipAt(c, r))
                place(renderer(ghosts_, ghosts++, "GameScean/Chip", GHOST_SORTING_ORDER), x + c, y + r, GHOST_ALPHA);
    for (std::size_t i = 0; i < lit.size(); ++i)
        if (lit[i])
            place(renderer(highlights_, lights++, "GameScean/ChipHighlight", HIGHLIGHT_SORTING_ORDER),
                  static_cast<int>(i % 10), static_cast<int>(i / 10), pulse);
    // Comes after the placing, so a renderer that is switched on already has its square and alpha.
    show(ghosts, lights);
}

void LandingPreview::dumpFields(nlohmann::json& out) const {
    out["shown"] = landing_.has_value();
    out["landing"] = landing_ ? nlohmann::json{landing_->x, landing_->y} : nlohmann::json();
    out["lines"] = lines_;
    out["ghosts"] = ghostsShown_;
    out["lit"] = highlightsShown_;
}

}  // namespace Assets::Scripts::GameSean
