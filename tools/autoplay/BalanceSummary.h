#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/autoplay/AutoplayGame.h"

namespace autoplay {

/// p10, median and p90 of a list of values (nearest rank).
struct Spread {
    double p10 = 0, median = 0, p90 = 0, mean = 0;
    static Spread of(std::vector<double> values);
};

/// What the games of one strategy from one starting state came to.
struct BalanceSummary {
    std::string strategy;
    int level = 0;
    int gamesPlayed = 0;
    int games = 0;
    Spread pieces, score;
    double linesPerGame = 0;
    /// Of the placements that cleared lines, the share that cleared two or more.
    double multiLineShare = 0;
    double catsPerGame = 0;
    /// Share of games the exchange item would have rescued at their end.
    double exchangeRescueShare = 0;
    /// Share of every shape among the pieces dealt.
    std::array<double, 23> shapeShare{};
    int unsoundGames = 0;
    int restartedGames = 0;
    double seconds = 0;  ///< wall time of the workers, summed
    double gamesPerSecond() const { return seconds > 0 ? games / seconds : 0; }
    std::vector<int> scores;

    static BalanceSummary of(const std::string& strategy, int level, int gamesPlayed, const std::vector<GameResult>& games,
                             double workerSeconds);
};

nlohmann::json toJson(const BalanceSummary& s);
/// A plain-text table, one column per summary.
std::string table(const std::vector<BalanceSummary>& all);
/// The score distribution of every summary as one SVG chart.
std::string scorePlotSvg(const std::vector<BalanceSummary>& all);

}  // namespace autoplay
