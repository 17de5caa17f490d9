#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "game/chara/CharaAnimeType.h"

/// Where each cat's idle and dive frames lie, and their loading.
class CharaResourcesProvider {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    static constexpr const char* IDLE_RESOUCES_DIR = "CharaSprites/Idle/";
    static constexpr const char* DIVE_RESOUCES_DIR = "CharaSprites/Dive/";
    static constexpr const char* DEFAULT_IDLE_ANIME_NAME = "da_katakata_only_01";

    /// The resource path of one animation; empty for NONE.
    static std::string GetPath(CharaAnimeType type, int charaID);
    /// Loads at once. A list that is missing or of another kind is logged with its path
    /// and answers no frames, so the caller shows no animation.
    static Sprites GetSprites(CharaAnimeType type, int charaID);
    static Sprites GetDefaultIdleSprites() { return GetSprites(CharaAnimeType::IDLE, 0); }
    /// A task for the caller's object: loads in the background, then hands the frames
    /// to `callBack`. When the list cannot be loaded the callback is not called; `onFailure`
    /// (if any) runs once instead, so the caller can give up what it waited for.
    static engine::Task GetSpritesAsync(CharaAnimeType type, int charaID, std::function<void(const Sprites&)> callBack,
                                        std::function<void()> onFailure = nullptr);
    /// Reports a misuse in the error log; nothing else.
    static void ValidateID(CharaAnimeType type, int charaID);
};
