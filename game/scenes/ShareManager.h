#pragma once
#include <string>

/// Sharing the game: the text shared when a screen gives none of its own.
class ShareManager {
public:
    /// The notice feed's share text and link; set by the title when the feed answers.
    static inline std::string DefaultShareText;
};
