/*
 * Turns an animation kind and a cat ID into a resource path and loads the sprite list found there,
 * either at once or in a coroutine task. Both loaders get their path from GetPath and neither
 * calls ValidateID, so checking an ID is left to the caller.
 */
#include "game/chara/CharaResourcesProvider.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteList.h"
#include "engine/resources/Resources.h"

std::string CharaResourcesProvider::GetPath(CharaAnimeType type, int charaID) {
    switch (type) {
        case CharaAnimeType::IDLE:
            // IDs of 0 and below share the default frames: 0 and -1 both give
            // "CharaSprites/Idle/da_katakata_only_01", while 3 gives "CharaSprites/Idle/3".
            return charaID <= 0 ? std::string(IDLE_RESOUCES_DIR) + DEFAULT_IDLE_ANIME_NAME
                                : IDLE_RESOUCES_DIR + std::to_string(charaID);
        case CharaAnimeType::DIVE: return DIVE_RESOUCES_DIR + std::to_string(charaID);
        case CharaAnimeType::NONE: break;
    }
    return {};
}

void CharaResourcesProvider::ValidateID(CharaAnimeType type, int charaID) {
    if (type == CharaAnimeType::IDLE && charaID < 0) engine::Log::error("IDLEのcharaIDは0以上を指定してください。");
    else if (type == CharaAnimeType::DIVE && charaID <= 0) engine::Log::error("DIVEのcharaIDは1以上を指定してください");
    else if (type == CharaAnimeType::NONE) engine::Log::error("NONEは指定しないでください");
}

CharaResourcesProvider::Sprites CharaResourcesProvider::GetSprites(CharaAnimeType type, int charaID) {
    // A missing or damaged list is logged and shows no frames; the game plays on.
    auto list = engine::Context::current().resources().tryLoad<engine::SpriteList>(GetPath(type, charaID));
    return list ? list->sprites : Sprites{};
}

engine::Task CharaResourcesProvider::GetSpritesAsync(CharaAnimeType type, int charaID,
                                                     std::function<void(const Sprites&)> callBack) {
    auto request = engine::Context::current().resources().loadAsync(GetPath(type, charaID));
    co_await request.operation;
    auto list = request.as<engine::SpriteList>();
    if (!list) {
        // Only a resource that did load but is of another kind is reported here; a failed
        // operation adds no second message.
        if (!request.operation.failed())
            engine::Log::error("the frames at '" + GetPath(type, charaID) + "' are not a sprite list");
        co_return;
    }
    if (callBack) callBack(list->sprites);
}
