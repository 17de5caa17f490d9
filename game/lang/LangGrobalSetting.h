#pragma once
#include "engine/platform/SystemLanguage.h"

namespace Mirubo::lang {

/// The fixed languages and folders of the localised content.
struct LangGrobalSetting {
    /// Shown when the device language has no texts.
    static constexpr engine::SystemLanguage DEFAULT_LANG = engine::SystemLanguage::English;
    /// Shown when English is missing too.
    static constexpr engine::SystemLanguage DEFAULT_LANG_SECOND = engine::SystemLanguage::Japanese;
    static constexpr const char* RESOUCES_ROOT = "languageData";
    static constexpr const char* RESOUCES_SETTING_DIR = "languageData/setting";
    static constexpr const char* RESOUCES_TXT_DIR = "languageData/txt";
    static constexpr const char* RESOUCES_SPRITE_DIR = "languageData/sprite";
};

/// The three kinds of record every language has.
enum class langContentType { setting = 0, txt = 1, sprite = 2 };

}  // namespace Mirubo::lang
