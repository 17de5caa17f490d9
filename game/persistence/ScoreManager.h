#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/persistence/ScoreData.h"

/// The score history: the last finished game, the ten best scores (highest first, an
/// equal score after the older ones) and the score accumulated towards the next cat
/// level. Changes stay in memory until save().
class ScoreManager {
public:
    static constexpr std::int32_t CURRENT_VERSION = 1;
    static constexpr std::int32_t RANKING_MAX = 10;
    static inline const std::string name = "score_data";
    static inline ScoreData scoreData{};

    static const std::optional<ScoreItem>& getLastScore();
    static int getLastScoreValue();
    static void setLastScore(int score, const engine::DateTime& date);
    static void clearLastScore();
    /// The 0-based place of the new entry, or −1 when it did not enter.
    static int addScoreToRankings(int score, const engine::DateTime& date);
    static const std::vector<ScoreItem>& getRankings();
    static void clearRankings();
    static bool isLastScoreInRanking();
    /// Looks only at the first min(rank, ranking length) entries.
    static bool isLastScoreInRanking(int rank);
    static int getBestScore();
    static bool isBestScore(int score);
    static bool isLastBestScore();
    static int getAccumulatedScore();
    static void setAccumulatedScore(int score);
    /// Adds, stopping at the int32 limits rather than wrapping round.
    static void addAccumulatedScore(int score);

    /// The end of a game: the last score and its ranking entry (score > 0) with the same
    /// moment (the engine clock's now), the accumulated score grown (or restarted when the
    /// game completed a cat level), then save(). Returns the ranking place, −1 when none.
    static int updateAtGameOver(int score, bool levelCompleted);

    static void save();
    /// Replaces the record by the stored one when there is one; SaveDataError (record unchanged) when it cannot be read.
    static void load();
    /// Forgets the last score and the ranking and deletes the file; the accumulated score stays in memory.
    static void clear();
};
