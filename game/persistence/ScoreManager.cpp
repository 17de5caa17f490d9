/*
 * Keeps the score history in the static scoreData and answers questions about it.
 * updateAtGameOver() is the path of a finished game: it sets the last score, ranks it, adjusts the
 * accumulated score and saves. The queries read the best score from the front of the ranking, so
 * they depend on its descending order.
 */
#include "game/persistence/ScoreManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "game/persistence/localSave.h"

const std::optional<ScoreItem>& ScoreManager::getLastScore() { return scoreData.lastScore; }
int ScoreManager::getLastScoreValue() { return scoreData.lastScore ? scoreData.lastScore->score : 0; }
void ScoreManager::setLastScore(int score, const engine::DateTime& date) { scoreData.lastScore = ScoreItem(score, date); }
void ScoreManager::clearLastScore() { scoreData.lastScore.reset(); }

int ScoreManager::addScoreToRankings(int score, const engine::DateTime& date) {
    auto& ranking = scoreData.ranking;
    if (ranking.empty()) {
        ranking.emplace_back(score, date);
        return 0;
    }
    int place = -1;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        // Strictly lower, so an equal older score stays ahead: 40 added to 50, 40, 30 goes in at
        // index 2. The loop must stop after the insertion, or it would insert again.
        if (ranking[i].score < score) {
            ranking.insert(ranking.begin() + static_cast<std::ptrdiff_t>(i), ScoreItem(score, date));
            place = static_cast<int>(i);
            break;
        }
    }
    // Covers two cases. With ten entries and no lower one, nothing was inserted and place is still
    // −1. With an insertion, the resize drops whatever now lies past the tenth entry.
    if (ranking.size() >= static_cast<std::size_t>(RANKING_MAX)) {
        ranking.resize(RANKING_MAX);
        // A stored ranking longer than the limit may have dropped the new entry again.
        return place < RANKING_MAX ? place : -1;
    }
    // Fewer than ten entries: a score that beat none of them still enters, at the end.
    if (place >= 0) return place;
    ranking.emplace_back(score, date);
    return static_cast<int>(ranking.size()) - 1;
}

const std::vector<ScoreItem>& ScoreManager::getRankings() { return scoreData.ranking; }
void ScoreManager::clearRankings() { scoreData.ranking.clear(); }

bool ScoreManager::isLastScoreInRanking() {
    return isLastScoreInRanking(static_cast<int>(std::min<std::size_t>(scoreData.ranking.size(), INT32_MAX)));
}

bool ScoreManager::isLastScoreInRanking(int rank) {
    if (!scoreData.lastScore || scoreData.ranking.empty() || rank <= 0) return false;
    const std::size_t n = std::min(static_cast<std::size_t>(rank), scoreData.ranking.size());
    // Compares scores only, not dates, so an older entry with the same score also counts.
    return std::any_of(scoreData.ranking.begin(), scoreData.ranking.begin() + static_cast<std::ptrdiff_t>(n),
                       [](const ScoreItem& e) { return e.score == scoreData.lastScore->score; });
}

int ScoreManager::getBestScore() { return scoreData.ranking.empty() ? 0 : scoreData.ranking.front().score; }
// A tie with the best counts as best; an empty ranking has no best score, so the answer is false.
bool ScoreManager::isBestScore(int score) { return !scoreData.ranking.empty() && score >= scoreData.ranking.front().score; }
bool ScoreManager::isLastBestScore() {
    return scoreData.lastScore && !scoreData.ranking.empty() && scoreData.ranking.front().score == scoreData.lastScore->score;
}

int ScoreManager::getAccumulatedScore() { return scoreData.accumulatedScore; }
void ScoreManager::setAccumulatedScore(int score) { scoreData.accumulatedScore = score; }
void ScoreManager::addAccumulatedScore(int score) {
    scoreData.accumulatedScore = engine::addSaturated(scoreData.accumulatedScore, score);
}

int ScoreManager::updateAtGameOver(int score, bool levelCompleted) {
    const engine::DateTime now = engine::Context::current().clock().now();
    setLastScore(score, now);
    // One reading of the clock serves both entries, so their date texts agree. A score of 0 or
    // less becomes the last score but is not ranked.
    const int place = score > 0 ? addScoreToRankings(score, now) : -1;
    // The game that completes a level does not add its own score to the next one: the count
    // restarts at 0.
    if (levelCompleted) setAccumulatedScore(0);
    else addAccumulatedScore(score);
    // Comes last so that the file holds all three changes; they stay in memory if it throws.
    save();
    return place;
}

void ScoreManager::save() { localSave::saveEncrypt(scoreData, name); }

void ScoreManager::load() {
    // The assignment runs only after the load has returned, so an error leaves scoreData as it
    // was.
    if (localSave::hasFile(name)) scoreData = localSave::loadEncrypt<ScoreData>(name);
}

void ScoreManager::clear() {
    scoreData.lastScore.reset();
    scoreData.ranking.clear();
    localSave::deleteData(name);
}
