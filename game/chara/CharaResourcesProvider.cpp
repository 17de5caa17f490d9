#include "game/chara/CharaResourcesProvider.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteList.h"
#include "engine/resources/Resources.h"

std::string CharaResourcesProvider::GetPath(CharaAnimeType type, int charaID) {
    switch (type) {
        case CharaAnimeType::IDLE:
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
    ValidateID(type, charaID);
    const std::string path = GetPath(type, charaID);
    if (path.empty()) return {};  // NONE: nothing loads
    try {
        return engine::Context::current().resources().load<engine::SpriteList>(path)->sprites;
    } catch (const engine::ResourceError& e) {
        engine::Log::error("no cat frames at '" + path + "': " + e.what());
        return {};
    }
}

engine::Task CharaResourcesProvider::GetSpritesAsync(CharaAnimeType type, int charaID,
                                                     std::function<void(const Sprites&)> callBack,
                                                     std::function<void()> onFailure) {
    ValidateID(type, charaID);
    const std::string path = GetPath(type, charaID);
    if (path.empty()) {  // NONE: nothing loads
        if (onFailure) onFailure();
        co_return;
    }
    auto request = engine::Context::current().resources().loadAsync(path);
    co_await request.operation;
    auto list = request.as<engine::SpriteList>();
    if (!list) {
        // A failed load has already logged why; a loaded resource of another kind has not.
        if (!request.operation.failed()) engine::Log::error("the frames at '" + path + "' are not a sprite list");
        if (onFailure) onFailure();
        co_return;
    }
    if (callBack) callBack(list->sprites);
}
