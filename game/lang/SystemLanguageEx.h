#pragma once
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "game/lang/LangGrobalSetting.h"

namespace Mirubo::lang {

/// Names and resource paths of languages.
struct SystemLanguageEx {
    /// The name a player reads in the selector: "日本語"; the English member name for
    /// languages without one of their own.
    static std::string GetLangStg(engine::SystemLanguage lang);
    /// "languageData/setting/Japanese" and so on; the member name alone for any other type.
    static std::string GetResoucesPath(engine::SystemLanguage lang, langContentType type);
    /// "languageData/<targetPath>/<member name>".
    static std::string GetResoucesPath(engine::SystemLanguage lang, const std::string& targetPath);
};

}  // namespace Mirubo::lang
