/*
 * Turns the JSON of the three language record kinds into typed resources.
 * registerLangRecordKinds() hands the resource system a reader for each kind; a reader takes its
 * record through the small checkers member(), string(), int32() and array(), and the first
 * mismatch ends the read with the error thrown by bad(). An unusable font size is treated more
 * mildly: it is logged and replaced, and the record stays usable.
 */
#include "game/lang/LangRecords.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace Mirubo::lang {

namespace {

using nlohmann::json;

[[noreturn]] void bad(const std::string& path, const std::string& field, const std::string& what) {
    throw engine::ResourceError("language record '" + path + "': " + field + " " + what);
}

// find() on a value that is no object gives end(), so a record that is a list or a number at the
// top is reported as a missing field too. The result refers into `object`, which must outlive it.
const json& member(const std::string& path, const json& object, const std::string& name, const std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) bad(path, field, "is missing");
    return *it;
}

std::string string(const std::string& path, const json& v, const std::string& field) {
    if (!v.is_string()) bad(path, field, "is not a string");
    return v.get<std::string>();
}

std::int32_t int32(const std::string& path, const json& v, const std::string& field) {
    if (!v.is_number_integer()) bad(path, field, "is not an integer");
    // Unsigned values are compared as unsigned, since 18446744073709551615 read as a signed 64-bit
    // number would be -1 and pass the range check.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                               : (v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                  v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        bad(path, field, "is out of range");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

const json& array(const std::string& path, const json& v, const std::string& field) {
    if (!v.is_array()) bad(path, field, "is not a list");
    return v;
}

std::shared_ptr<engine::Resource> readTexts(const std::string& path, const json& data) {
    auto r = std::make_shared<langTxtContents>();
    const json& contents = array(path, member(path, data, "contents", "contents"), "contents");
    r->contents.reserve(contents.size());
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // The position goes into each field name, so a bad id in the second entry is reported as
        // contents[1].meta.Id.
        const std::string at = "contents[" + std::to_string(i) + "]";
        const json& c = contents[i];
        if (!c.is_object()) bad(path, at, "is not an object");
        const json& meta = member(path, c, "meta", at + ".meta");
        if (!meta.is_object()) bad(path, at + ".meta", "is not an object");
        langTxtContent t;
        t.meta.Id = int32(path, member(path, meta, "Id", at + ".meta.Id"), at + ".meta.Id");
        t.txt = string(path, member(path, c, "txt", at + ".txt"), at + ".txt");
        r->contents.push_back(std::move(t));
    }
    return r;
}

std::shared_ptr<engine::Resource> readSetting(const std::string& path, const json& data) {
    auto r = std::make_shared<langSetting>();
    const std::string name = string(path, member(path, data, "lang", "lang"), "lang");
    auto lang = engine::parseLanguage(name);
    if (!lang || *lang == engine::SystemLanguage::Unknown) bad(path, "lang", "names no language ('" + name + "')");
    r->lang = *lang;
    // A missing or null font leaves defaultFont empty, and LanguageLoader then fills in the
    // platform's default. A null defaultSize is rejected instead, as it is no number.
    if (auto it = data.find("defaultFont"); it != data.end() && !it->is_null())
        r->defaultFont = string(path, *it, "defaultFont");
    if (auto it = data.find("defaultSize"); it != data.end()) {
        if (!it->is_number()) bad(path, "defaultSize", "is not a number");
        r->defaultSize = checkedFontScale(it->get<double>(), path + ": defaultSize");
    }
    return r;
}

}  // namespace

// A path such as "ui/en/title" gives "title"; a path without a slash is its own name.
std::string spriteName(const engine::Sprite& sprite) {
    const std::string& p = sprite.path();
    auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

float checkedFontScale(double size, const std::string& where) {
    // Both limits count as usable: 16.0 is kept, while 16.5, 0 and NaN become 1.0.
    if (std::isfinite(size) && size >= MIN_FONT_SCALE && size <= MAX_FONT_SCALE) return static_cast<float>(size);
    engine::Log::warning(where + " " + std::to_string(size) + " is no usable font size; using 1.0");
    return 1.0f;
}

void registerLangRecordKinds(engine::Resources& resources) {
    resources.registerRecordKind(langTxtContents::KIND, readTexts);
    resources.registerRecordKind(langSetting::KIND, readSetting);
    // This reader has to load sprites through the resources themselves, hence a capturing lambda
    // instead of a plain function.
    resources.registerRecordKind(langSpritesInDir::KIND, [&resources](const std::string& path, const json& data) {
        auto r = std::make_shared<langSpritesInDir>();
        const json& sprites = array(path, member(path, data, "sprites", "sprites"), "sprites");
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const std::string at = "sprites[" + std::to_string(i) + "]";
            const std::string spritePath = string(path, sprites[i], at);
            try {
                r->sprites.push_back(resources.load<engine::Sprite>(spritePath));
            } catch (const engine::ResourceError& e) {
                // Reported again under the list's own path and index, so that the error tells
                // which record names the bad sprite. One such sprite fails the whole record.
                bad(path, at, std::string("is no sprite: ") + e.what());
            }
        }
        return std::shared_ptr<engine::Resource>(r);
    });
}

}  // namespace Mirubo::lang
