/*
 * Checks the sound names against the asset folder on disk, without loading a clip. Fixed names are
 * looked up directly; names picked at random are drawn many times to collect the distinct results,
 * and a last test measures how the picks are weighted. The draws use the context's random
 * generator, seeded so that each run repeats.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Context.h"
#include "game/audio/GameSoundsNames.h"

namespace SE = GameSoundsNames::SE;

/// Every name the game asks for is a clip of the effects folder, and the entries with
/// several takes use each of them.
TEST(GameSoundsNames, EveryNameIsAClipAndEveryTakeIsUsed) {
    engine::Context ctx;
    ctx.random().seed(3);
    auto isClip = [](const std::string& name) {
        return std::filesystem::exists(std::filesystem::path(ASSETS_DIR) / "Sounds" / "SE" / (name + ".wav"));
    };
    for (const char* name : {SE::START_GAME, SE::CHARA_IN_BLOCK, SE::ITEM_CHANGE_BLOCK, SE::GAME_OVER, SE::END_GAME,
                             SE::BEST_SCORE, SE::GET_PRESENT, SE::GET_NEW_CHARA, SE::POP_CHARA, SE::RAIN_SOUND})
        EXPECT_TRUE(isClip(name)) << name;
    const std::pair<std::function<std::string()>, std::size_t> random[] = {
        {SE::SET_BLOCK, 2}, {SE::ERASE_BLOCK, 2}, {SE::CAT_JUMP, 5}, {SE::MOVE_TO_IN_BLOCK, 2}, {SE::CLICK_BTN, 2}};
    for (const auto& [pick, takes] : random) {
        std::set<std::string> seen;
        // With five equally likely takes, the chance that 200 draws miss one is about 2 in 10^19,
        // so a smaller set means a take is never picked.
        for (int i = 0; i < 200; ++i) seen.insert(pick());
        EXPECT_EQ(seen.size(), takes) << *seen.begin();
        for (const std::string& name : seen) EXPECT_TRUE(isClip(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ASSETS_DIR) / "Sounds" / "BGM" /
                                        (std::string(GameSoundsNames::BGM::GAME_SCENE) + ".ogg")));
}

/// The snow footstep is listed twice among the three placement takes.
TEST(GameSoundsNames, PlacementPicksTheSnowStepTwiceInThree) {
    engine::Context ctx;
    ctx.random().seed(11);
    int snow = 0;
    for (int i = 0; i < 3000; ++i) snow += SE::SET_BLOCK() == "FOOTSTEP_Trainers_Snow_Compact_Walk_Fast_RR6_mono";
    // Two in three of 3000 is 2000, with a standard deviation near 26, so the bounds lie about
    // five deviations out. An even choice between two names would give about 1500 and fail.
    EXPECT_GE(snow, 1860);
    EXPECT_LE(snow, 2130);
}
