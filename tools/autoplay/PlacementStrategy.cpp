/*
 * Turns a strategy name into a bot and scores its moves: one bot draws an index uniformly, the
 * other tries each move on a copy of the grid and keeps the best key.
 */
#include "tools/autoplay/PlacementStrategy.h"

#include <tuple>

namespace autoplay {

std::unique_ptr<PlacementStrategy> PlacementStrategy::make(const std::string& name) {
    if (name == "random") return std::make_unique<RandomPlacement>();
    if (name == "greedy") return std::make_unique<GreedyPlacement>();
    return nullptr;
}

const std::vector<std::string>& PlacementStrategy::names() {
    static const std::vector<std::string> all = {"random", "greedy"};
    return all;
}

std::size_t RandomPlacement::choose(const BoardGrid&, const std::vector<Candidate>& moves, std::mt19937& rng) {
    // The list must not be empty, as size() - 1 is unsigned and would wrap round.
    return std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng);
}

std::size_t GreedyPlacement::choose(const BoardGrid& grid, const std::vector<Candidate>& moves, std::mt19937&) {
    // Larger is better in every position of the key.
    using Key = std::tuple<int, int, int>;
    std::size_t best = 0;
    // The -1 lets the first move win. Tuples compare left to right, so {1, -4, 0} beats {0, 0, 2}.
    Key bestKey{-1, 0, 0};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        BoardGrid after = grid;
        const int lines = after.place(*moves[i].pattern, moves[i].x, moves[i].y);
        const Key key{lines, -after.isolatedEmpties(), int(after.roomFor3x3()) + int(after.roomFor1x5())};
        if (key > bestKey) {
            bestKey = key;
            best = i;
        }
    }
    return best;
}

}  // namespace autoplay
