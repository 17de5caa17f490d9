#pragma once
#include "engine/core/Clock.h"

namespace Mirubo::GameBalance {

/// The statistics of one block generator; its strategy reads them on every request.
class BlockIDProviderParams {
public:
    /// Games started since the process started.
    int TodayGameCount = 0;
    /// Wall-clock time of the latest StartGame().
    engine::DateTime StartGameTime{};
    /// Games started over the installation's life, when the generator was made.
    int TotalGameCount = 0;
    /// Pieces the player set on the board since the generator was made.
    int CurrentSetBlocks = 0;
    /// Requests since the generator was made, counting the one being served.
    int CurrentGetBlocks = 0;
    /// The exchange item was used since the last request.
    bool IsUsedItem = false;
};

}  // namespace Mirubo::GameBalance
