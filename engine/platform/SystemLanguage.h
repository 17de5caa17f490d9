#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The device's language, with the English member names the game uses in resource
/// paths ("languageData/txt/Japanese").
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

/// The member name: "ChineseSimplified".
std::string languageName(SystemLanguage language);
/// From a member name, ignoring case; none for anything else.
std::optional<SystemLanguage> parseLanguage(std::string_view name);
/// From a locale as systems write it: "ja_JP.UTF-8", "zh-Hant-HK", "pt-BR", "sr@latin".
/// Chinese with no script or region that tells which is `Chinese`.
SystemLanguage languageFromLocale(std::string_view locale);

}  // namespace engine
