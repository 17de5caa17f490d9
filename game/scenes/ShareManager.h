#pragma once
#include <string>

#include "engine/core/Event.h"

/// Sharing the game: the text shared when a screen gives none of its own, and the
/// moments a screenshot share starts and ends (the banner must not be in the picture).
class ShareManager {
public:
    /// The notice feed's share text and link; set by the title when the feed answers.
    static inline std::string DefaultShareText;

    static engine::Event<>& OnStartScreenshotShare() {
        static engine::Event<> e;
        return e;
    }
    static engine::Event<>& OnEndScreenshotShare() {
        static engine::Event<> e;
        return e;
    }
};
