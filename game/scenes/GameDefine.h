#pragma once
#include <string>

/// The scenes in build order, start-up constants and the application's addresses.
struct GameDefine {
    enum class SceneIndex { TITLE = 0, GAME, CATS, INFO, GAMECLEAR, SCORE, BESTSCORE, RANKING, TUTORIAL };
    static constexpr int TARGET_FPS = 40;

    /// The application's own settings, the record "AppSettings".
    static constexpr const char* SETTINGS_PATH = "AppSettings";

    struct STORE_URL {
        /// The store page of the game for this platform; empty (and logged) when the settings lack it.
        static std::string GetStoreUrl();
    };
    /// The support page; empty (and logged) when the settings lack it.
    static std::string SUPPROT_PAGE_URL();
};

struct BuildIndexEx {
    static constexpr int GetBuildIndex(GameDefine::SceneIndex type) { return static_cast<int>(type); }
};
