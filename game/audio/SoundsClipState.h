#pragma once

/// The two folders of the game's sounds, as the sound manager keys them.
enum class SoundsClipState : int { SE = 0, BGM = 1, NONE = 2 };

/// The snapshots of the game's mixer: everything audible, everything silent, the music silent.
enum class SnapShotState : int { all = 0, all_off = 1, bgm_off = 2 };
