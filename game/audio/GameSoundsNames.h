#pragma once
#include <string>

/// The names of the game's music and sound effects. Entries with several takes are
/// functions that pick one at random each time they are read, so repeated effects do
/// not sound mechanical.
namespace GameSoundsNames {

namespace BGM {
inline constexpr const char* GAME_SCENE = "game_bgm";
}

namespace SE {
inline constexpr const char* START_GAME = "ANIMAL_Bird_Singing_Spring_mono";
std::string SET_BLOCK();
std::string ERASE_BLOCK();
std::string CAT_JUMP();
std::string MOVE_TO_IN_BLOCK();
inline constexpr const char* CHARA_IN_BLOCK = "DOOR_Entrance_Wood_Close_stereo";
std::string CLICK_BTN();
inline constexpr const char* ITEM_CHANGE_BLOCK = "EXPLOSION_Medium_High_End_Debris_Tail_stereo";
inline constexpr const char* GAME_OVER = "IMPACT_Brick_vs_Brick_RR4_mono";
inline constexpr const char* END_GAME = "LIGHT_Button_Fluorescent_01_On_mono";
inline constexpr const char* BEST_SCORE = "AUDIENCE_Clapping_Hall_01_Crop1_stereo";
inline constexpr const char* GET_PRESENT = "get_present";
inline constexpr const char* GET_NEW_CHARA = "bell";
inline constexpr const char* POP_CHARA = "BALLOON_Pop_Deep_01_mono";
inline constexpr const char* RAIN_SOUND = "hearing_rain4";
}  // namespace SE

}  // namespace GameSoundsNames
