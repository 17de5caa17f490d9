/*
 * Builds two grouped entries of the text catalogue on first use.
 */
#include "game/lang/GameStrings.h"

Mirubo::lang::LangStringAryLoader& GameStrings::INFO_SCENE_TITLES() {
    static Mirubo::lang::LangStringAryLoader loader({23, 24, 25, 26, 27});
    return loader;
}

const std::map<int, GameStrings::Loader*>& GameStrings::SPECIAL_SCORE_CAT::ERASE_MSG() {
    // The pointers stay good because each key<N>() hands out a function-local static.
    static const std::map<int, Loader*> messages = {{3, &key<33>()}, {4, &key<34>()}, {5, &key<35>()}, {6, &key<36>()}};
    return messages;
}
