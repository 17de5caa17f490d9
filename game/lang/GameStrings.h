#pragma once
#include <map>

#include "game/lang/LangStringAryLoader.h"
#include "game/lang/LangStringLoader.h"

/// The catalogue of the game's texts by key. Each key is a loader of one fixed text id,
/// made on first use and kept for the whole run.
struct GameStrings {
    using Loader = Mirubo::lang::LangStringLoader;

    template <int Id>
    static Loader& key() {
        static Loader loader(Id);
        return loader;
    }

    static Loader& CLOSE() { return key<1>(); }
    static Loader& NOT_CLOSE() { return key<2>(); }
    static Loader& NEXT() { return key<3>(); }
    static Loader& SCORE() { return key<4>(); }
    static Loader& CONGRATULATIONS() { return key<5>(); }
    static Loader& GAME_CLEARED() { return key<6>(); }
    static Loader& UNLOCK_NEW_CAT() { return key<7>(); }
    static Loader& CAN_NOT_SET_BLOCK_WALL() { return key<8>(); }
    /// The headings of the information screen.
    static Mirubo::lang::LangStringAryLoader& INFO_SCENE_TITLES();

    struct SHARE {
        static Loader& GOT_SCORE() { return key<9>(); }
        static Loader& DISABLE_NET_WARK() { return key<10>(); }
        /// The desktop's notice after a share: where the picture was saved ({0}).
        static Loader& PICTURE_SAVED() { return key<79>(); }
        static Loader& TEXT_ON_CLIPBOARD() { return key<80>(); }
    };
    struct SHOW_TUTORIAL {
        static Loader& CONTENT() { return key<11>(); }
        static Loader& BTN_LEFT() { return key<12>(); }
        static Loader& BTN_RIGHT() { return key<13>(); }
    };
    struct TUTORIAL {
        static Loader& HOW_TO_ADD_CAT() { return key<14>(); }
        static Loader& SET_BLOCK() { return key<15>(); }
        static Loader& DELETE_MANY_BLOCK() { return key<16>(); }
        static Loader& END() { return key<17>(); }
    };
    struct CREATORS {
        static Loader& MIRUBO() { return key<28>(); }
        static Loader& TAVORIN() { return key<29>(); }
        static Loader& QUIL_ANIMATION() { return key<30>(); }
    };
    struct SPECIAL_SCORE_CAT {
        static Loader& ERASE_MSG_TEMPLATE() { return key<31>(); }
        static Loader& BEST_SCORE() { return key<32>(); }
        /// The cheer for 3, 4, 5 and 6 lines.
        static const std::map<int, Loader*>& ERASE_MSG();
    };
    struct GAME_SCENE_MENU_DIALOG {
        static Loader& GO_HOME() { return key<37>(); }
        static Loader& REPLAY() { return key<38>(); }
        static Loader& SOUND_ON() { return key<39>(); }
        static Loader& SOUND_OFF() { return key<40>(); }
    };
    struct GAME_EVALUTE_DIALOG {
        struct HOW_REVIEW {
            static Loader& TITLE() { return key<41>(); }
            static Loader& LEFT_BTN() { return key<42>(); }
            static Loader& RIGHT_BTN() { return key<43>(); }
        };
    };
    struct CHARA_COMPLETE_DIALOG {
        static Loader& TITLE() { return key<44>(); }
        static Loader& SHARE() { return key<45>(); }
        struct DIALOG {
            static Loader& TITLE() { return key<46>(); }
            static Loader& CONTENT() { return key<47>(); }
        };
    };
    struct CAN_NOT_SET_BLOCK_DIALOG {
        static Loader& MAIN_TITLE() { return key<48>(); }
        static Loader& USE_ITEM() { return key<49>(); }
        static Loader& USE_ITEM_NOT_HAS() { return key<50>(); }
        static Loader& END_GAME() { return key<51>(); }
    };
    struct HOW_MANY_SCORE_FOR_UNLOCK {
        static Loader& TITLE() { return key<52>(); }
        static Loader& COMPLETE() { return key<53>(); }
    };
    struct ITEM_CHANGE {
        static Loader& TITLE() { return key<54>(); }
        static Loader& CONTENT() { return key<55>(); }
        static Loader& BTN_LEFT() { return key<56>(); }
        static Loader& BTN_RIGHT() { return key<57>(); }
    };
    struct ITEM_CHANGE_ALREADY_GOT {
        static Loader& TITLE() { return key<61>(); }
        static Loader& CONTENT() { return key<62>(); }
    };
    struct GOT_ITEM_CHANGE {
        static Loader& TITLE() { return key<63>(); }
    };
    struct NOW_LOADING_ADS {
        static Loader& TITLE() { return key<64>(); }
        static Loader& CONTENT() { return key<65>(); }
    };
    /// The headings of the screens that have no text of their own above.
    struct SCENE_TITLES {
        static Loader& CATS() { return key<66>(); }
        static Loader& INFO() { return key<67>(); }
        static Loader& RANKING() { return key<68>(); }
        static Loader& TUTORIAL() { return key<69>(); }
        static Loader& BEST_SCORE() { return key<70>(); }
    };
    /// The result screens' own texts.
    struct RESULTS {
        /// The trophy's ribbon for a score among the three best that is not the best.
        static Loader& TOP_THREE() { return key<120>(); }
    };
    struct LANGUAGE_SELECTOR {
        /// The button that switches to the language picked.
        static Loader& APPLY() { return key<71>(); }
    };
    /// The popup with the music, effects and vibration switches.
    struct SETTINGS {
        static Loader& TITLE() { return key<72>(); }
        static Loader& MUSIC() { return key<73>(); }
        static Loader& SOUND_EFFECTS() { return key<74>(); }
        static Loader& VIBRATION() { return key<75>(); }
        static Loader& ON() { return key<76>(); }
        static Loader& OFF() { return key<77>(); }
        static Loader& NO_SOUND_DEVICE() { return key<78>(); }
        static Loader& LANDING_PREVIEW() { return key<121>(); }
    };
};
