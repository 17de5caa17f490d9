#include "game/audio/GameSoundsNames.h"

#include <initializer_list>

#include "engine/core/Context.h"

namespace GameSoundsNames::SE {

namespace {
/// One of the takes, uniformly; a take listed twice is twice as likely.
std::string pick(std::initializer_list<const char*> takes, engine::Random& random) {
    const int i = random.range(0, static_cast<int>(takes.size()));
    return *(takes.begin() + i);
}
std::string pick(std::initializer_list<const char*> takes) { return pick(takes, engine::Context::current().random()); }
}  // namespace

std::string SET_BLOCK() {
    return pick({"FOOTSTEP_Trainers_Snow_Compact_Walk_Fast_RR6_mono", "FOOTSTEP_Trainers_Snow_Compact_Walk_Fast_RR6_mono",
                 "FOOTSTEP_Trainers_Gravel_Compact_Run_RR7_mono"});
}
std::string ERASE_BLOCK() { return pick({"POP_Mouth_Darker_mono", "POP_Mouth_mono"}); }
std::string CAT_JUMP() { return pick({"cat", "cat2", "cat3", "cat4", "cat5"}); }
std::string MOVE_TO_IN_BLOCK() {
    // Flights are only shown where there is a screen: their sound leaves the game's numbers alone,
    // so a game plays the same with or without them (the bot, replays).
    return pick({"FIREWORKS_Rocket_Explode_Sparkle_mono", "FIREWORKS_Rocket_Launch_Long_RR5_mono"},
                engine::Context::current().effectsRandom());
}
std::string CLICK_BTN() { return pick({"GOLF_Swing_Iron_Rough_Hit_Ball_Hard_mono", "GOLF_Swing_Wood_Peg_Hit_Ball_mono"}); }

}  // namespace GameSoundsNames::SE
