#pragma once

/// The scenes in build order, and start-up constants.
struct GameDefine {
    enum class SceneIndex { TITLE = 0, GAME, CATS, INFO, GAMECLEAR, SCORE, BESTSCORE, RANKING, TUTORIAL };
    static constexpr int TARGET_FPS = 40;
};

struct BuildIndexEx {
    static constexpr int GetBuildIndex(GameDefine::SceneIndex type) { return static_cast<int>(type); }
};
