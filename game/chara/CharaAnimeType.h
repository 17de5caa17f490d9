#pragma once

/// Which of a cat's frame animations.
enum class CharaAnimeType { IDLE = 0, DIVE = 1, NONE = 2 };
