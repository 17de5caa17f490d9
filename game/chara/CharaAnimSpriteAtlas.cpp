/*
 * Keeps a renter count per cat and ties the life of the cached atlas to it. Both ways of renting
 * raise the count before they load; Return and a failed background rent lower it through giveBack,
 * which releases the atlas when the count reaches zero. The loading itself is left to
 * CharaAnimeTypeEx.
 */
#include "game/chara/CharaAnimSpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

void CharaAnimSpriteAtlas::Initialize(CharaAnimeType type, std::shared_ptr<engine::Sprite> defaultSprite) {
    Type = type;
    DefaultSprite = std::move(defaultSprite);
}

CharaAnimSpriteAtlas::Result CharaAnimSpriteAtlas::Rent(int charaID) {
    ++CharaIDs[charaID];
    return CharaAnimeTypeEx::GetCharaAtlasData(Type, charaID);
}

void CharaAnimSpriteAtlas::RentAsync(int charaID, std::function<void(const Result&)> callBack) {
    ++CharaIDs[charaID];
    startTask(rentAsync(charaID, std::move(callBack)));
}

engine::Task CharaAnimSpriteAtlas::rentAsync(int charaID, std::function<void(const Result&)> callBack) {
    struct Loads {
        Result result;
        bool haveNames = false;
        bool failed = false;
    };
    // Shared with the callbacks of both loads, which may still run after this task has ended on
    // the other one's failure.
    auto loads = std::make_shared<Loads>();
    startTask(CharaAnimeTypeEx::GetCharaAtlasAsync(Type, charaID, [loads](CharaAnimeTypeEx::AtlasPtr atlas) {
        if (atlas) loads->result.Atlas = std::move(atlas);
        else loads->failed = true;
    }));
    startTask(CharaAnimeTypeEx::GetCharaAtlasIdxAsync(
        Type, charaID,
        [loads](CharaAnimeTypeEx::Names names) {
            loads->result.Idx = std::move(names);
            // A separate flag, because an index with an empty list is a successful load that
            // leaves `Idx` empty.
            loads->haveNames = true;
        },
        [loads] { loads->failed = true; }));
    for (;;) {
        if (loads->failed) {
            engine::Log::error("cat " + std::to_string(charaID) + "'s atlas could not be rented: its atlas or index did not load");
            // Undoes the count taken in RentAsync, so a failed background rent needs no Return.
            giveBack(charaID);
            co_return;
        }
        if (loads->result.Atlas && loads->haveNames) {
            if (callBack) callBack(loads->result);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void CharaAnimSpriteAtlas::giveBack(int charaID) {
    auto it = CharaIDs.find(charaID);
    // A return without a matching rent stops here, so a count never drops below zero and nothing
    // is released twice.
    if (it == CharaIDs.end() || it->second <= 0) return;
    // With two renters the first return leaves 1 and keeps the atlas; the second goes on to erase
    // the entry and release it.
    if (--it->second > 0) return;
    CharaIDs.erase(it);
    // The shared default idle stays: every chip falls back on it.
    if (Type == CharaAnimeType::IDLE && charaID == 0) return;
    const std::string path = CharaAnimeTypeEx::GetCharaAtlasPath(Type, charaID);
    if (!path.empty()) context().resources().release(path);
}

void CharaAnimSpriteAtlas::Return(engine::SpriteRenderer* render, int charaID) {
    giveBack(charaID);
    if (render) render->sprite = DefaultSprite;
}

void CharaAnimSpriteAtlas::dumpFields(nlohmann::json& out) const {
    out["type"] = static_cast<int>(Type);
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [id, n] : CharaIDs) counts[std::to_string(id)] = n;
    out["charaIDs"] = counts;
    out["defaultSprite"] = DefaultSprite ? DefaultSprite->name() : "";
}
