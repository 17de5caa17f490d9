#pragma once
#include <array>

/// Where the cats' sprite atlases and their frame indexes lie.
struct CharaSpriteAtlasInfo {
    struct RESOUCES {
        static constexpr const char* ATLAS_NAME_DIR_NAME = "CharaSpriteAtlas";
        static constexpr const char* ATLAS_IDX_DIR_NAME = "CharaSpriteAtlasIdx";
        static constexpr const char* ATLAS_IDLE_PREFIX = "CharaIdleSpriteIdx";
        static constexpr const char* ATLAS_DIVE_PREFIX = "CharaDiveSpriteIdx";
    };

    static constexpr int NAME_COUNT = 21;

    /// The idle atlas of each cat by ID; 0 is the shared default idle.
    static constexpr std::array<const char*, NAME_COUNT> IDLE_NAME = {
        "da_katakata_only_01", "1_te_dan_02_02",      "2_shippo_dan_02_02",  "3_atama_da_02_02",
        "4_cyotto_dan_02_02",  "5_te_da_02_02",       "6_shippo_dan_02_02",  "7_atama_dan_02_02",
        "8_cyotto_dan_02_02",  "9_shippo_dan_02_02",  "10_shippo_dan_02_02", "11_atama_dan_02_02",
        "12_cyotto_dan_02_01", "13_te_dan_02_01",     "14_shippo_dan_02_01", "15_atama_dan_02_01",
        "16_cyotto_dan_02_01", "17_te_dan_02_01",     "18_shippo_dan_02_01", "19_atama_dan_02_01",
        "20_cyotto_dan_02_01",
    };
    /// The dive atlas of each cat by ID; there is none for 0.
    static constexpr std::array<const char*, NAME_COUNT> DIVE_NAME = {
        "",
        "1_toji_dan_02_02",
        "2_kaiten_01_dan_03_02",
        "3_hiroge_dan_03_02",
        "4_toji_dan_02_02",
        "5_kaiten_dan_02_02",
        "6_hiroge_dan_02_02",
        "7_toji_dan_03_01",
        "8_kaiten_dan_02_02",
        "9_hiroge_dan_02_01",
        "10_toji_dan_03_01",
        "11_kaiten_dan_03_01",
        "12_hiroge_dan_02_01",
        "13_hennna2_dan_03_02",
        "14_hennna2_dan_02_01",
        "15_hennna2_dan_02_01",
        "16_hennna2_dan_03_01",
        "17_hennna2_dan_02_01",
        "18_hennna1_dan_03_01",
        "19_hennna2_dan_03_01",
        "20_hennna2_dan_02_01",
    };
};
