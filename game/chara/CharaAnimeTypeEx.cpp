/*
 * Turns an animation kind and a cat ID into resource paths, and loads the atlas and its list of
 * frame names from them. An empty path means that there is nothing to load, and the loaders end
 * early on it. The blocking loaders catch the resource error and answer null or an empty list; the
 * background ones report through callbacks. Both index loaders share one parser and release the
 * index resource once it has loaded, since the names are copied out.
 */
#include "game/chara/CharaAnimeTypeEx.h"

#include <optional>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/chara/CharaSpriteAtlasInfo.h"

namespace {

using Names = CharaAnimeTypeEx::Names;

// Guards the name tables against an index out of bounds; negative IDs are refused too.
bool inTable(int charaID) { return charaID >= 0 && charaID < CharaSpriteAtlasInfo::NAME_COUNT; }

engine::Resources& resources() { return engine::Context::current().resources(); }

/// The names of an index record, or nothing when it is not one (logged).
std::optional<Names> namesOf(const std::string& path, const std::shared_ptr<engine::Resource>& r) {
    // The cast gives null for a null resource as well as for one of another kind, so both end in
    // the same error below.
    auto record = std::dynamic_pointer_cast<engine::JsonRecord>(r);
    const nlohmann::json* param = nullptr;
    // is_object has to be tested first, because value() throws on JSON that is not an object.
    if (record && record->data.is_object() && record->data.value("kind", "") == "CharaSpriteAtlasIdx" &&
        record->data.contains("param") && record->data["param"].is_array())
        param = &record->data["param"];
    if (!param) {
        engine::Log::error("the atlas index '" + path + "' is not a CharaSpriteAtlasIdx with a \"param\" list");
        return std::nullopt;
    }
    Names names;
    // One bad entry rejects the whole index: of three entries with the second one malformed, no
    // names come back, not two. An empty list is valid and gives an empty result, which differs
    // from nullopt.
    for (const auto& p : *param) {
        if (!p.is_object() || !p.contains("spriteName") || !p["spriteName"].is_string()) {
            engine::Log::error("the atlas index '" + path + "' has an entry without a \"spriteName\"");
            return std::nullopt;
        }
        names.push_back(p["spriteName"].get<std::string>());
    }
    return names;
}

}  // namespace

std::string CharaAnimeTypeEx::GetCharaAtlasName(CharaAnimeType type, int charaID) {
    // NONE is answered silently, while an ID out of range is logged as a caller's mistake.
    if (type == CharaAnimeType::NONE) return {};
    if (!inTable(charaID)) {
        engine::Log::error("charaIDは0から20の範囲で指定してください: " + std::to_string(charaID));
        return {};
    }
    return type == CharaAnimeType::DIVE ? CharaSpriteAtlasInfo::DIVE_NAME[static_cast<std::size_t>(charaID)]
                                        : CharaSpriteAtlasInfo::IDLE_NAME[static_cast<std::size_t>(charaID)];
}

std::string CharaAnimeTypeEx::GetCharaAtlasPath(CharaAnimeType type, int charaID) {
    const std::string name = GetCharaAtlasName(type, charaID);
    // Covers NONE, a bad ID and an empty table entry alike; without this the result would be a
    // bare directory with a slash.
    if (name.empty()) return {};
    return std::string(CharaSpriteAtlasInfo::RESOUCES::ATLAS_NAME_DIR_NAME) + "/" + name;
}

std::string CharaAnimeTypeEx::GetCharaAtlasIdxPath(CharaAnimeType type, int charaID) {
    // The same atlases as the name table, without logging a bad ID a second time.
    if (type == CharaAnimeType::NONE || !inTable(charaID) || (type == CharaAnimeType::DIVE && charaID == 0)) return {};
    const char* prefix = type == CharaAnimeType::DIVE ? CharaSpriteAtlasInfo::RESOUCES::ATLAS_DIVE_PREFIX
                                                      : CharaSpriteAtlasInfo::RESOUCES::ATLAS_IDLE_PREFIX;
    // IDLE with ID 3 gives "CharaSpriteAtlasIdx/CharaIdleSpriteIdx3". The ID goes in without
    // padding.
    return std::string(CharaSpriteAtlasInfo::RESOUCES::ATLAS_IDX_DIR_NAME) + "/" + prefix + std::to_string(charaID);
}

CharaAnimeTypeEx::AtlasPtr CharaAnimeTypeEx::GetCharaAtlas(CharaAnimeType type, int charaID) {
    const std::string path = GetCharaAtlasPath(type, charaID);
    if (path.empty()) return nullptr;
    try {
        return resources().load<engine::SpriteAtlas>(path);
    } catch (const engine::ResourceError& e) {
        engine::Log::error(std::string("no cat atlas: ") + e.what());
        return nullptr;
    }
}

Names CharaAnimeTypeEx::GetCharaAtlasIdx(CharaAnimeType type, int charaID) {
    const std::string path = GetCharaAtlasIdxPath(type, charaID);
    if (path.empty()) return {};
    // Declared outside the try block so that this reference keeps the record alive after the
    // release below, while its names are read.
    std::shared_ptr<engine::Resource> r;
    try {
        r = resources().load(path);
    } catch (const engine::ResourceError& e) {
        engine::Log::error(std::string("no cat atlas index: ") + e.what());
        return {};
    }
    resources().release(path);  // only the names are kept
    return namesOf(path, r).value_or(Names{});
}

CharaAnimeTypeEx::Result CharaAnimeTypeEx::GetCharaAtlasData(CharaAnimeType type, int charaID) {
    // The two loads are independent, so one half can be filled and the other empty; callers have
    // to check both.
    return {GetCharaAtlas(type, charaID), GetCharaAtlasIdx(type, charaID)};
}

// Each path through this task calls `callBack` once, with null for failure, so a waiting caller
// always gets an answer when the task runs to its end. The parameters are taken by value because
// the task outlives the call that started it.
engine::Task CharaAnimeTypeEx::GetCharaAtlasAsync(CharaAnimeType type, int charaID, std::function<void(AtlasPtr)> callBack) {
    const std::string path = GetCharaAtlasPath(type, charaID);
    if (path.empty()) {
        if (callBack) callBack(nullptr);
        co_return;
    }
    auto request = resources().loadAsync(path);
    co_await request.operation;
    auto atlas = request.as<engine::SpriteAtlas>();
    // A failed load has already logged why; a loaded resource of another kind has not.
    if (!atlas && !request.operation.failed()) engine::Log::error("the resource at '" + path + "' is not a sprite atlas");
    if (callBack) callBack(atlas);
}

// Ends in exactly one of the two callbacks, each of which may be empty. A missing path, a failed
// load and a malformed record all go to `onFailure`; an index with an empty list goes to
// `callBack`.
engine::Task CharaAnimeTypeEx::GetCharaAtlasIdxAsync(CharaAnimeType type, int charaID,
                                                     std::function<void(Names)> callBack,
                                                     std::function<void()> onFailure) {
    const std::string path = GetCharaAtlasIdxPath(type, charaID);
    if (path.empty()) {
        if (onFailure) onFailure();
        co_return;
    }
    auto request = resources().loadAsync(path);
    co_await request.operation;
    std::optional<Names> names;
    if (!request.operation.failed()) {
        // Released before parsing, so a record that turns out malformed is given back too. A
        // failed load skips the release.
        resources().release(path);
        names = namesOf(path, request.result());
    }
    if (!names) {
        if (onFailure) onFailure();
        co_return;
    }
    if (callBack) callBack(std::move(*names));
}
