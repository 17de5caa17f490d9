#include "game/collection/CatsForUISprite.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

std::shared_ptr<engine::Sprite> CatsForUISprite::GetSprite(int charaID) {
    return GetSprite(engine::Context::current(), charaID);
}

std::shared_ptr<engine::Sprite> CatsForUISprite::GetSprite(engine::Context& ctx, int charaID) {
    const std::string path = PATH + std::to_string(charaID);
    engine::Resources& res = ctx.resources();
    if (res.exists(path))
        if (auto sprite = res.tryLoad<engine::Sprite>(path)) return sprite;
    engine::Log::error("no picture for cat " + std::to_string(charaID) + " ('" + path + "'): the mystery cat stands in");
    return res.load<engine::Sprite>(MISSING);
}
