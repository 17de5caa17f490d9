/*
 * Translates between SystemLanguage members, their names and the locale strings systems report.
 * languageFromLocale() strips the charset and modifier, splits the rest into lowercase subtags and
 * looks the first one up in kCodes; Chinese goes to chinese(), which needs the later subtags too.
 * languageName() and parseLanguage() share kNames, which is indexed by the enum's value.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace engine {

namespace {
// The order must match the enum exactly, because the position is the value. The size comes from
// Unknown, which therefore has to stay the last member. A new language needs its name at the same
// place here; one name too few would leave a null pointer at the end, which parseLanguage() would
// read.
constexpr std::array<const char*, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

// One language code and its member. Several codes may share a member, as nb, nn and no do.
struct Code {
    // Must be lowercase, since it is compared as it stands with a lowered subtag.
    const char* iso;
    SystemLanguage language;
};
// ISO 639 codes, with the old ones some systems still report (iw, in, mo, sh).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"mo", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// The cast matters: tolower() is undefined for negative char values, which bytes above 127 can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Two passes let the script outrank the region wherever each stands: "zh-Hans-HK" is Simplified,
// although HK alone would give Traditional.
SystemLanguage chinese(const std::vector<std::string>& subtags) {
    for (auto& t : subtags) {
        if (t == "hans") return SystemLanguage::ChineseSimplified;
        if (t == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (auto& t : subtags) {
        // Here "mo" is the region Macau. The same letters as a language code stand for Romanian in
        // kCodes, but only the first subtag is looked up there.
        if (t == "cn" || t == "sg" || t == "my") return SystemLanguage::ChineseSimplified;
        if (t == "tw" || t == "hk" || t == "mo") return SystemLanguage::ChineseTraditional;
    }
    // Reached by a bare "zh" or by a region not named above.
    return SystemLanguage::Chinese;
}
}  // namespace

std::string languageName(SystemLanguage language) {
    auto i = static_cast<std::size_t>(language);
    // A value outside the enum, for example one cast from a stored number, gives "Unknown" instead
    // of reading past the array.
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// The whole name must match, so "japanese" is found and "ja" is not. "unknown" is a valid name and
// yields SystemLanguage::Unknown, not an empty result.
std::optional<SystemLanguage> parseLanguage(std::string_view name) {
    const std::string want = lower(name);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower(kNames[i]) == want) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage languageFromLocale(std::string_view locale) {
    // "ll_RR.charset@modifier" or "ll-Scrp-RR": the charset and modifier say nothing of the language.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> subtags;
    // The <= lets an empty locale produce one empty subtag. "zh-Hant-HK" gives zh, hant, hk; after
    // the last subtag, start is size + 1 and the loop ends.
    for (std::size_t start = 0; start <= locale.size();) {
        std::size_t end = locale.find_first_of("-_", start);
        if (end == std::string_view::npos) end = locale.size();
        subtags.push_back(lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    // Covers an empty locale and one that begins with a separator or a charset.
    if (subtags.empty() || subtags[0].empty()) return SystemLanguage::Unknown;
    const std::string& lang = subtags[0];
    if (lang == "zh") return chinese(subtags);
    // Other subtags are ignored from here on: "pt_BR" and "pt" are both Portuguese.
    for (const Code& c : kCodes)
        if (lang == c.iso) return c.language;
    return SystemLanguage::Unknown;
}

}  // namespace engine
