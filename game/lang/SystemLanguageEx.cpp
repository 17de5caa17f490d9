/*
 * Turns a language into the name shown to players and into resource paths built from folder
 * constants and the engine's name for the language. The calls keep no state, so the same arguments
 * give the same string.
 */
#include "game/lang/SystemLanguageEx.h"

namespace Mirubo::lang {

using engine::SystemLanguage;

std::string SystemLanguageEx::GetLangStg(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::Japanese: return "日本語";
        case SystemLanguage::Korean: return "한국어";
        case SystemLanguage::Russian: return "Русский язык";
        case SystemLanguage::Spanish: return "español";
        case SystemLanguage::Thai: return "ภาษาไทย";
        case SystemLanguage::ChineseSimplified: return "簡体中文";
        case SystemLanguage::ChineseTraditional: return "繁體中文";
        default: return engine::languageName(lang);
    }
}

std::string SystemLanguageEx::GetResoucesPath(SystemLanguage lang, langContentType type) {
    const std::string name = engine::languageName(lang);
    switch (type) {
        case langContentType::setting: return std::string(LangGrobalSetting::RESOUCES_SETTING_DIR) + "/" + name;
        case langContentType::txt: return std::string(LangGrobalSetting::RESOUCES_TXT_DIR) + "/" + name;
        case langContentType::sprite: return std::string(LangGrobalSetting::RESOUCES_SPRITE_DIR) + "/" + name;
    }
    // Reached only by a type value outside the three cases, since each of them returns.
    return name;
}

std::string SystemLanguageEx::GetResoucesPath(SystemLanguage lang, const std::string& targetPath) {
    // targetPath goes in as it is, so it needs no slashes of its own: "voice" gives
    // languageData/voice/Japanese for Japanese.
    return std::string(LangGrobalSetting::RESOUCES_ROOT) + "/" + targetPath + "/" + engine::languageName(lang);
}

}  // namespace Mirubo::lang
