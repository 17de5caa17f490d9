#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tools/autoplay/BoardGrid.h"

namespace Assets::Scripts::GameSean {
class BlockPattern;
}

namespace autoplay {

/// A legal move: the piece in `slot` with its top-left cell on (x, y).
struct Candidate {
    int slot = 0;
    int x = 0, y = 0;
    const Assets::Scripts::GameSean::BlockPattern* pattern = nullptr;
    bool operator==(const Candidate& o) const { return slot == o.slot && x == o.x && y == o.y; }
};

/// How the bot picks one of the legal moves. `rng` is the bot's own generator, apart
/// from the game's, so a strategy never changes what the game deals.
class PlacementStrategy {
public:
    virtual ~PlacementStrategy() = default;
    virtual std::string name() const = 0;
    /// `moves` is never empty; returns an index into it.
    virtual std::size_t choose(const BoardGrid& grid, const std::vector<Candidate>& moves, std::mt19937& rng) = 0;

    /// "random" or "greedy"; null for any other name.
    static std::unique_ptr<PlacementStrategy> make(const std::string& name);
    static const std::vector<std::string>& names();
};

/// Any legal move, uniformly.
class RandomPlacement : public PlacementStrategy {
public:
    std::string name() const override { return "random"; }
    std::size_t choose(const BoardGrid& grid, const std::vector<Candidate>& moves, std::mt19937& rng) override;
};

/// The move that clears the most lines; among those the one that leaves the fewest
/// isolated empty squares; then the one that keeps room for a 3 x 3 and a 1 x 5. Ties
/// go to the first in slot, row and column order.
class GreedyPlacement : public PlacementStrategy {
public:
    std::string name() const override { return "greedy"; }
    std::size_t choose(const BoardGrid& grid, const std::vector<Candidate>& moves, std::mt19937& rng) override;
};

}  // namespace autoplay
