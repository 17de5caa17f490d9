#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/SpriteAtlas.h"
#include "game/chara/CharaAnimeType.h"

/// Loading of a cat's sprite atlas and of its frame index ("CharaSpriteAtlasIdx"
/// records: {"param": [{"spriteName": "..."}, ...]}, the frame names in playing order).
/// IDs outside 0-20, NONE and DIVE 0 have no atlas: they answer nothing, without a load.
class CharaAnimeTypeEx {
public:
    using Names = std::vector<std::string>;
    using AtlasPtr = std::shared_ptr<engine::SpriteAtlas>;

    struct Result {
        AtlasPtr Atlas;
        Names Idx;
    };

    /// The atlas's name from the name table; "" for NONE, and logged for an ID out of range.
    static std::string GetCharaAtlasName(CharaAnimeType type, int charaID);
    /// "CharaSpriteAtlas/<name>", or "" when there is no atlas.
    static std::string GetCharaAtlasPath(CharaAnimeType type, int charaID);
    /// "CharaSpriteAtlasIdx/CharaIdleSpriteIdx<ID>" or "…CharaDiveSpriteIdx<ID>", or "" when there is no atlas.
    static std::string GetCharaAtlasIdxPath(CharaAnimeType type, int charaID);

    /// Loads at once; none when there is no atlas or it cannot be loaded (logged).
    static AtlasPtr GetCharaAtlas(CharaAnimeType type, int charaID);
    /// Loads the index at once, copies its names and releases the index resource.
    /// Empty when there is none (logged).
    static Names GetCharaAtlasIdx(CharaAnimeType type, int charaID);
    static Result GetCharaAtlasData(CharaAnimeType type, int charaID);

    /// A task for the caller's object: loads in the background and hands over the atlas,
    /// or none (at once when there is no atlas; after the load when it failed or is no atlas).
    static engine::Task GetCharaAtlasAsync(CharaAnimeType type, int charaID, std::function<void(AtlasPtr)> callBack);
    /// A task for the caller's object: loads the index in the background, copies its names,
    /// releases it and hands the names over. When there is no index `onFailure` runs instead.
    static engine::Task GetCharaAtlasIdxAsync(CharaAnimeType type, int charaID, std::function<void(Names)> callBack,
                                              std::function<void()> onFailure = nullptr);
};
