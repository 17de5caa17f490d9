#pragma once
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/localSave.h"

/// Saves into `dataDir` a game about to end: column 0 and row 9 full but for (0, 9), a
/// checkerboard elsewhere unless `checkerboard` is off; two single chips and `third` (a
/// square of four, which fits nowhere on the checkerboard, before or after) waiting. No
/// swaps are left, so the game-over dialog offers none.
inline void saveNearlyOverGame(const std::string& dataDir, bool checkerboard = true, int third = 10) {
    AppDataPath::setFilesDir(dataDir);
    ProgressData progress;
    progress.itemChangeCount = 0;
    progress.hasItemChangeUsed = true;
    localSave::saveEncrypt(progress, "progress_data");
    ResumeData r;
    r.state = 2;
    for (int i = 0; i < 100; ++i) {
        const int x = i % 10, y = i / 10;
        const bool chip = x == 0 ? y < 9 : y == 9 || (checkerboard && (x + y) % 2 == 1);
        r.squareItems.emplace_back(chip ? 1 : 0, chip ? 0 : -1, false);
    }
    r.blockItems = {BlockItem(0, 3, 0, true), BlockItem(1, 3, 0, true), BlockItem(2, 3, third, false)};
    r.score = 300;
    localSave::saveEncrypt(r, "resume_data");
}
