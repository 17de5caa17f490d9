#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/balance/BlockIDProvider.h"
#include "game/balance/BlockIDSettingType.h"
#include "game/balance/ILevelState.h"
#include "game/balance/IScore.h"
#include "game/balance/LevelStateRef.h"

namespace Mirubo::GameBalance {

/// The board's way into the balance: the score settings of the game in progress and
/// the block generator of the current game. Lives on a "GameBalance" object that is
/// kept across scene changes.
class GameBalance : public engine::Component {
public:
    static constexpr BlockIDSettingType DEFAULT_PATTERN = BlockIDSettingType::WOODY_PATTERN;
    static inline const std::string PP_GAME_COUNT = "GameBalance_GameCount";

    /// Once per game scene start: new score settings over `levelState`, and the facade
    /// object if there is none yet.
    static GameBalance* Initarize(ILevelState* levelState);
    /// Counts a game (persistently) and restarts the generator's game clock.
    static void StartGame();
    /// Drops the generator: the next game starts with fresh statistics.
    static void EndGame();

    /// The generator of the current game, made on first use.
    static Mirubo::GameBalance::BlockIDProvider& BlockIDProvider();
    static BlockIDSettingType BlockIDSetting() { return DEFAULT_PATTERN; }
    /// The shipped game keeps its strategy: writing has no effect.
    static void setBlockIDSetting(BlockIDSettingType) {}

    /// The one instance, or null.
    static GameBalance* Intc() { return intc_.get(); }
    /// The score settings of the current game; null before the first Initarize.
    static IScore* Score() { return score_.get(); }
    static void setScore(std::unique_ptr<IScore> score) { score_ = std::move(score); }
    /// Null once a level state that is an engine object has been destroyed.
    static ILevelState* LevelState() { return levelState_.get(); }
    static void setLevelState(ILevelState* state) { levelState_ = LevelStateRef(state); }

    /// Games started over the installation's life, kept under PP_GAME_COUNT.
    int GameCount();
    void setGameCount(int count);

    std::string typeName() const override { return "GameBalance"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    /// Made on demand, so a game that skipped Initarize still counts and deals.
    static GameBalance& instance();

    int gameCount = -1;  // -1: not read yet

    static inline engine::Ref<GameBalance> intc_;
    static inline std::unique_ptr<Mirubo::GameBalance::BlockIDProvider> blockIDProvider;
    static inline std::unique_ptr<IScore> score_;
    static inline LevelStateRef levelState_;
};

}  // namespace Mirubo::GameBalance
