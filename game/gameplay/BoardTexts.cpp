/*
 * Looks up a text by walking the English record's contents for a matching meta Id, and fills its
 * placeholders. A missing record gives an empty string silently, an unknown id gives one with a
 * warning.
 */
#include "game/gameplay/BoardTexts.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Assets::Scripts::GameSean {

std::string BoardTexts::get(int id) {
    auto record = engine::Context::current().resources().tryLoad<engine::JsonRecord>("languageData/txt/English");
    if (!record) return {};
    for (const auto& c : record->data.value("contents", nlohmann::json::array()))
        if (c.value("meta", nlohmann::json::object()).value("Id", -1) == id) return c.value("txt", "");
    engine::Log::warning("no text with id " + std::to_string(id));
    return {};
}

std::string BoardTexts::format(std::string format, const std::string& a0, const std::string& a1) {
    // The search goes on behind the inserted value, so a value that contains its own placeholder
    // cannot loop forever.
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"{0}", &a0}, {"{1}", &a1}})
        for (std::size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value->size()))
            format.replace(at, 3, *value);
    return format;
}

}  // namespace Assets::Scripts::GameSean
