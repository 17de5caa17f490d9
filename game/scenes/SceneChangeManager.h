#pragma once

/// What the scenes tell each other across a scene change.
class SceneChangeManager {
public:
    /// Set when a game has ended; the title consumes it and counts one finished game
    /// towards the review request.
    static inline bool hasGameCompleted = false;
};
