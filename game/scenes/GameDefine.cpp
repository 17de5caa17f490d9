/*
 * Reads the application's addresses from a JSON settings record, looked up again at each call,
 * with the store's key chosen by platform at compile time.
 */
#include "game/scenes/GameDefine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
std::string setting(const char* key) {
    auto record = engine::Context::current().resources().tryLoad<engine::JsonRecord>(GameDefine::SETTINGS_PATH);
    if (record) {
        auto it = record->data.find(key);
        // An empty string counts as missing: like an absent key, a value of another type or a
        // record that didn't load, it ends in the error below.
        if (it != record->data.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    }
    engine::Log::error(std::string("the application settings have no address ") + key);
    return {};
}
}  // namespace

std::string GameDefine::STORE_URL::GetStoreUrl() {
#if defined(__ANDROID__)
    return setting("StoreUrl_Android");
#elif defined(__APPLE__)
    return setting("StoreUrl_Ios");
#else
    return setting("StoreUrl_Desktop");
#endif
}

std::string GameDefine::SUPPROT_PAGE_URL() { return setting("SupportPageUrl"); }
