#pragma once
#include <memory>
#include <vector>

#include "game/balance/BlockIDProviderParams.h"
#include "game/balance/BlockIDSettingType.h"
#include "game/balance/IGameBalanceBlockIDProvider.h"
#include "game/balance/IPattern.h"

namespace Mirubo::GameBalance {

/// The block generator of one game: keeps the game's statistics and asks its strategy
/// for the shapes of every request.
class BlockIDProvider : public IGameBalanceBlockIDProvider {
public:
    /// A setting that names no strategy gets the shipped one, so requests always work.
    BlockIDProvider(BlockIDSettingType Setting, int TotalGameCount);
    BlockIDProvider(const BlockIDProvider&) = delete;
    BlockIDProvider& operator=(const BlockIDProvider&) = delete;

    /// Restarts the game clock and counts a game of this process.
    void StartGame();
    /// One shape ID per slot, slot 0 first.
    std::vector<int> GetBlockIDs(int length);
    void SetBlockToGameBord(int ID);
    void UseItem();
    /// Swaps the strategy, keeping the statistics; a setting that names no strategy
    /// keeps the current one.
    void ChangeBlockIDSetting(BlockIDSettingType Setting);
    BlockIDSettingType MySetting() const { return Pattern->GetSettingType(); }
    BlockIDProviderParams& GetGameBalanceData() override { return Data; }

    /// Games started since the process started; never stored.
    static int TodayGameCount() { return todayGameCount_; }
    static void setTodayGameCount(int count) { todayGameCount_ = count; }

    BlockIDProviderParams Data;
    std::unique_ptr<IPattern> Pattern;

private:
    static inline int todayGameCount_ = 0;
};

}  // namespace Mirubo::GameBalance
