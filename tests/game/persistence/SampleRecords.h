/*
 * Builds filled-in records with fixed values, so that a test can save one, load it and compare it
 * with a fresh call of the same function. A test may change the record it gets, because each call
 * builds a new one.
 */
#pragma once
#include "game/persistence/GameMetaData.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/ScoreData.h"

/// Records as a player who has played for a while has them.
namespace samples {

inline ProgressData progress() {
    ProgressData p;
    p.catLevel = 7;
    p.catsOpened = 0b1011'0111;
    p.catsInfoRead = 0b0000'0011;
    p.helpHasSeen = true;
    p.itemChangeCount = 5;
    p.gamesPlayed = 321;
    p.hasItemChangeUsed = true;
    p.hasCompleteDialogSeen = true;
    return p;
}

inline ScoreData scores() {
    ScoreData s;
    // Scores fall by 17000 from 250000 to 97000, so the ranking is already highest first. The last
    // score is its fourth entry, 199000.
    for (int i = 0; i < 10; ++i)
        s.ranking.emplace_back(250000 - i * 17000, engine::DateTime{2026, 11, 1 + i, 8 + i, 5 * i, i, 0});
    s.lastScore = s.ranking[3];
    s.accumulatedScore = 123456;
    return s;
}

inline ResumeData resume() {
    ResumeData r;
    r.state = 2;
    r.curLevel = 7;
    r.score = 48250;
    r.eraseStock = 3;
    r.waitingBlocksCleared = true;
    r.itemChangeHasGot = true;
    r.openedCats = {3, 5, 8};
    // Multiples of 7 are tested first, so 35 gets type -1 although 5 divides it; 40 gets 1 and 41
    // gets 0.
    for (int i = 0; i < 100; ++i) {
        const int type = i % 7 == 0 ? -1 : (i % 5 == 0 ? 1 + i % 8 : 0);
        r.squareItems.emplace_back(type < 0 ? 0 : 1, type, type > 0);
    }
    r.blockItems = {BlockItem(0, 1, 22, true), BlockItem(2, 1, 4, false)};
    r.initialLevel = 6;
    r.isComplete = true;
    return r;
}

inline GameMetaData meta() {
    GameMetaData m;
    m.CloseToOpenAppCount = 12;
    m.CloseAppDate = engine::DateTime{2026, 12, 23, 8, 30, 0, 250};
    m.TotalGameCount = 40;
    return m;
}

}  // namespace samples
