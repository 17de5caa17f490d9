// Checks the per-language records under assets/languageData and the built-in notice
// defaults: a missing text, a lost placeholder or a broken tag shows up here instead of
// as an empty label or a format error on a phone in one language only.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads JSON records from the assets folder and compares them with the tables of languages and
// text keys kept here. The fixture runs its tests once per language: GetParam supplies the name,
// res turns it into a resource path and loadRecord parses the file afresh, so the tests share no
// state and need no order. Texts go through textsById, then placeholders and, for tutorial texts,
// richTextProblem, whose results the tests turn into failures. Two plain tests cover the language
// list and the InfoData record that all languages share.
const std::vector<std::string> kLanguages = {
    "English", "Japanese", "Korean", "ChineseSimplified",
    "ChineseTraditional", "Spanish", "Russian", "Thai",
};

// The id is what finds a text in a record; the name serves failure messages alone. An empty params
// set is a demand too: such a text must contain no format argument.
struct TextKey {
    int id;
    const char* name;              // key in GameStrings
    std::set<std::string> params;  // format arguments the caller passes
    bool richText;                 // label renders markup (tutorial texts only)
};

// Ids have gaps (17 is followed by 23, 57 by 61), so an entry's position here means nothing and
// rows must keep their numbers. Ids found in a record but not listed here are not reported.
const std::vector<TextKey> kGameStrings = {
    {1, "CLOSE", {}, false},
    {2, "NOT_CLOSE", {}, false},
    {3, "NEXT", {}, false},
    {4, "SCORE", {}, false},
    {5, "CONGRATULATIONS", {}, false},
    {6, "GAME_CLEARED", {}, false},
    {7, "UNLOCK_NEW_CAT", {}, false},
    {8, "CAN_NOT_SET_BLOCK_WALL", {}, false},
    {9, "SHARE.GOT_SCORE", {"{0}"}, false},
    {10, "SHARE.DISABLE_NET_WARK", {}, false},
    {11, "SHOW_TUTORIAL.CONTENT", {}, false},
    {12, "SHOW_TUTORIAL.BTN_LEFT", {}, false},
    {13, "SHOW_TUTORIAL.BTN_RIGHT", {}, false},
    {14, "TUTORIAL.HOW_TO_ADD_CAT", {}, true},
    {15, "TUTORIAL.SET_BLOCK", {}, true},
    {16, "TUTORIAL.DELETE_MANY_BLOCK", {}, true},
    {17, "TUTORIAL.END", {}, true},
    {23, "INFO_SCENE_TITLES[0]", {}, false},
    {24, "INFO_SCENE_TITLES[1]", {}, false},
    {25, "INFO_SCENE_TITLES[2]", {}, false},
    {26, "INFO_SCENE_TITLES[3]", {}, false},
    {27, "INFO_SCENE_TITLES[4]", {}, false},
    {28, "CREATORS.MIRUBO", {}, false},
    {29, "CREATORS.TAVORIN", {}, false},
    {30, "CREATORS.QUIL_ANIMATION", {}, false},
    {31, "SPECIAL_SCORE_CAT.ERASE_MSG_TEMPLATE", {"{0}", "{1}"}, false},
    {32, "SPECIAL_SCORE_CAT.BEST_SCORE", {}, false},
    {33, "SPECIAL_SCORE_CAT.ERASE_MSG[3]", {}, false},
    {34, "SPECIAL_SCORE_CAT.ERASE_MSG[4]", {}, false},
    {35, "SPECIAL_SCORE_CAT.ERASE_MSG[5]", {}, false},
    {36, "SPECIAL_SCORE_CAT.ERASE_MSG[6]", {}, false},
    {37, "GAME_SCENE_MENU_DIALOG.GO_HOME", {}, false},
    {38, "GAME_SCENE_MENU_DIALOG.REPLAY", {}, false},
    {39, "GAME_SCENE_MENU_DIALOG.SOUND_ON", {}, false},
    {40, "GAME_SCENE_MENU_DIALOG.SOUND_OFF", {}, false},
    {41, "GAME_EVALUTE_DIALOG.HOW_REVIEW.TITLE", {"{0}"}, false},
    {42, "GAME_EVALUTE_DIALOG.HOW_REVIEW.LEFT_BTN", {}, false},
    {43, "GAME_EVALUTE_DIALOG.HOW_REVIEW.RIGHT_BTN", {}, false},
    {44, "CHARA_COMPLETE_DIALOG.TITLE", {}, false},
    {45, "CHARA_COMPLETE_DIALOG.SHARE", {}, false},
    {46, "CHARA_COMPLETE_DIALOG.DIALOG.TITLE", {}, false},
    {47, "CHARA_COMPLETE_DIALOG.DIALOG.CONTENT", {}, false},
    {48, "CAN_NOT_SET_BLOCK_DIALOG.MAIN_TITLE", {}, false},
    {49, "CAN_NOT_SET_BLOCK_DIALOG.USE_ITEM", {}, false},
    {50, "CAN_NOT_SET_BLOCK_DIALOG.USE_ITEM_NOT_HAS", {"{0}"}, false},
    {51, "CAN_NOT_SET_BLOCK_DIALOG.END_GAME", {}, false},
    {52, "HOW_MANY_SCORE_FOR_UNLOCK.TITLE", {}, false},
    {53, "HOW_MANY_SCORE_FOR_UNLOCK.COMPLETE", {}, false},
    {54, "ITEM_CHANGE.TITLE", {}, false},
    {55, "ITEM_CHANGE.CONTENT", {"{0}"}, false},
    {56, "ITEM_CHANGE.BTN_LEFT", {}, false},
    {57, "ITEM_CHANGE.BTN_RIGHT", {}, false},
    {61, "ITEM_CHANGE_ALREADY_GOT.TITLE", {}, false},
    {62, "ITEM_CHANGE_ALREADY_GOT.CONTENT", {}, false},
    {63, "GOT_ITEM_CHANGE.TITLE", {"{0}"}, false},
    {64, "NOW_LOADING_ADS.TITLE", {}, false},
    {65, "NOW_LOADING_ADS.CONTENT", {}, false},
    {66, "SCENE_TITLES.CATS", {}, false},
    {67, "SCENE_TITLES.INFO", {}, false},
    {68, "SCENE_TITLES.RANKING", {}, false},
    {69, "SCENE_TITLES.TUTORIAL", {}, false},
    {70, "SCENE_TITLES.BEST_SCORE", {}, false},
    {71, "LANGUAGE_SELECTOR.APPLY", {}, false},
};

// Cat ids run from 1 to this number without gaps.
constexpr int kCatCount = 20;
constexpr size_t kMinTips = 8;

fs::path assetPath(const std::string& resource) {
    // The extension is appended to the string, so a dot inside the resource name would survive.
    return fs::path(ASSETS_DIR) / (resource + ".json");
}

json loadRecord(const std::string& resource) {
    std::ifstream in(assetPath(resource), std::ios::binary);
    // Without this check a missing file would surface as a JSON parse error that does not name the
    // resource.
    if (!in) throw std::runtime_error("missing resource " + resource);
    return json::parse(in);  // also rejects invalid UTF-8
}

bool isBlank(const std::string& s) {
    // An empty string counts as blank, since the search finds nothing there either. Only these
    // four ASCII characters are skipped, so a full-width space counts as text.
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Format arguments as the caller's string formatting sees them; sets `stray` when a
// brace is left over that would make the formatting fail at run time.
std::set<std::string> placeholders(const std::string& text, bool& stray) {
    // Matches a number in braces and nothing else: "{0}" is an argument, while "{0:N0}" or
    // "{name}" is not and ends up reported as stray.
    static const std::regex arg(R"(\{\d+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), arg), end; it != end; ++it)
        found.insert(it->str());
    // Removing the valid arguments first leaves just the suspicious braces. "Got {0} {" yields the
    // set {"{0}"} and the rest "Got  {", so stray becomes true; doubled braces are stray as well.
    const std::string rest = std::regex_replace(text, arg, "");
    stray = rest.find_first_of("{}") != std::string::npos;
    return found;
}

// Empty string when the markup is well formed, else what is wrong. Only the subset the
// text renderer knows is accepted; any other '<' would be drawn literally.
std::string richTextProblem(const std::string& text) {
    // Must match a whole tag, so a colour needs exactly six hex digits and a size a whole number.
    // One of the three groups captures the bare tag name, depending on which alternative matched.
    static const std::regex open(R"(<(color)=#[0-9A-Fa-f]{6}>|<(b)>|<(size)=\d+>)");
    static const std::regex close(R"(</(color|b|size)>)");
    std::vector<std::string> stack;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        // The tag runs to the nearest '>', so a loose '<' swallows what follows: "a < b <b>" gives
        // the tag "< b <b>", which is reported as unknown.
        const size_t end = text.find('>', pos);
        if (end == std::string::npos) return "unterminated tag";
        const std::string tag = text.substr(pos, end - pos + 1);
        std::smatch m;
        if (std::regex_match(tag, m, open)) {
            // Just the name is pushed, without its value, because a closing tag carries no value
            // to compare with.
            stack.push_back(m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : m[3].str());
        } else if (std::regex_match(tag, m, close)) {
            // Tags must close in reverse order. For "<b><size=20>x</b>" the stack holds b, size;
            // "</b>" meets size on top and is unbalanced. The empty test comes first because
            // back() needs an element.
            if (stack.empty() || stack.back() != m[1].str()) return "unbalanced " + tag;
            stack.pop_back();
        } else {
            return "unknown tag " + tag;
        }
        pos = end + 1;
    }
    // Names the innermost tag still open; outer ones show up after that one is closed.
    return stack.empty() ? "" : "unclosed <" + stack.back() + ">";
}

// Throws when an entry lacks its id or text, which fails the calling test. The returned strings
// are copies, so the record may be a temporary.
std::map<int, std::string> textsById(const json& record, std::vector<int>& duplicates) {
    std::map<int, std::string> texts;
    for (const auto& entry : record.at("contents")) {
        const int id = entry.at("meta").at("Id").get<int>();
        // emplace keeps the first text of a repeated id and reports false, so later checks see the
        // first one. An id that occurs three times is listed twice.
        if (!texts.emplace(id, entry.at("txt").get<std::string>()).second) duplicates.push_back(id);
    }
    return texts;
}

class LanguageData : public ::testing::TestWithParam<std::string> {
protected:
    std::string res(const std::string& category) const {
        return "languageData/" + category + "/" + GetParam();
    }
};

TEST_P(LanguageData, RecordsParse) {
    // A failed expectation does not stop the loop, so one run names all broken categories of the
    // language.
    for (const char* category : {"setting", "txt", "sprite", "CatAttributes", "CatsTips"})
        EXPECT_NO_THROW(loadRecord(res(category))) << category;

    // Throws again if the setting record was already found broken above, which ends the test here.
    const json setting = loadRecord(res("setting"));
    EXPECT_EQ(setting.at("lang").get<std::string>(), GetParam());
    EXPECT_FALSE(setting.at("defaultFont").get<std::string>().empty());
    EXPECT_GT(setting.at("defaultSize").get<double>(), 0.0);

    // Held by value: at() returns a reference into the temporary record, which is gone after this
    // statement.
    const json sprites = loadRecord(res("sprite")).at("sprites");
    ASSERT_TRUE(sprites.is_array());
    for (const auto& path : sprites)
        EXPECT_TRUE(fs::exists(fs::path(ASSETS_DIR) / (path.get<std::string>() + ".svg")) ||
                    fs::exists(fs::path(ASSETS_DIR) / (path.get<std::string>() + ".png")))
            << path;
}

TEST_P(LanguageData, TextsFollowTheCatalogue) {
    std::vector<int> duplicates;
    const auto texts = textsById(loadRecord(res("txt")), duplicates);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(duplicates.empty()) << "duplicate id " << duplicates.front();

    for (const auto& key : kGameStrings) {
        // Lives for one iteration and puts the id and name on each failure below, whose own
        // messages do not say which text it was.
        SCOPED_TRACE(std::to_string(key.id) + " " + key.name);
        const auto it = texts.find(key.id);
        // Skips to the next key, so all missing texts of a language are listed in one run.
        if (it == texts.end()) {
            ADD_FAILURE() << "missing";
            continue;
        }
        const std::string& text = it->second;
        EXPECT_FALSE(isBlank(text));

        bool stray = false;
        // Sets are compared both ways, so a missing and an extra argument both fail. Order and
        // repetition are free: for id 31, "{1} then {0} and {0}" passes. This call also fills
        // stray for the next check.
        EXPECT_EQ(placeholders(text, stray), key.params) << text;
        EXPECT_FALSE(stray) << "stray brace in: " << text;

        if (key.richText) {
            EXPECT_EQ(richTextProblem(text), "") << text;
        } else {
            // A lone '<' is refused even when it is no tag.
            EXPECT_EQ(text.find('<'), std::string::npos) << "markup in a plain label: " << text;
        }
    }
}

TEST_P(LanguageData, CatAttributesCoverEveryCat) {
    const json cats = loadRecord(res("CatAttributes")).at("param");
    std::set<int> ids;
    for (const auto& cat : cats) {
        const int id = cat.at("id").get<int>();
        // Needed beside the final comparison, because the set would hide a repeated id.
        EXPECT_TRUE(ids.insert(id).second) << "duplicate cat " << id;
        EXPECT_FALSE(isBlank(cat.at("name").get<std::string>())) << "cat " << id;
        EXPECT_FALSE(isBlank(cat.at("description").get<std::string>())) << "cat " << id;
    }
    std::set<int> expected;
    for (int id = 1; id <= kCatCount; ++id) expected.insert(id);
    // Catches gaps and extras alike: 1 to 19 fails, and so does an additional 0 or 21.
    EXPECT_EQ(ids, expected);
}

TEST_P(LanguageData, CatsTipsHaveEnoughEntries) {
    const json tips = loadRecord(res("CatsTips")).at("param");
    EXPECT_GE(tips.size(), kMinTips);
    for (const auto& tip : tips) {
        EXPECT_FALSE(isBlank(tip.at("title").get<std::string>()));
        EXPECT_FALSE(isBlank(tip.at("contents").get<std::string>()));
    }
}

// The language name becomes the test name suffix, so entries in kLanguages must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageData, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

// The available languages are whatever setting records exist, so a stray or missing file
// changes the language list; English must be among them as the fallback.
TEST(LanguageSet, SettingFolderHoldsExactlyTheShippedLanguages) {
    std::set<std::string> found;
    // Looks at this folder alone, not at subfolders, and throws if it does not exist. The stem is
    // compared with case, so "english.json" would not count as English.
    for (const auto& entry : fs::directory_iterator(fs::path(ASSETS_DIR) / "languageData" / "setting"))
        if (entry.path().extension() == ".json") found.insert(entry.path().stem().string());
    EXPECT_EQ(found, std::set<std::string>(kLanguages.begin(), kLanguages.end()));
    EXPECT_TRUE(found.count("English"));
}

TEST(InfoData, DefaultsAreComplete) {
    const json info = loadRecord("ZkInfo/InfoData");
    EXPECT_FALSE(isBlank(info.at("ShareTxt").get<std::string>()));
    for (const char* key : {"ShareUrl_Ios", "ShareUrl_Android"})
        EXPECT_EQ(info.at(key).get<std::string>().rfind("https://", 0), 0u) << key;
    // No promotion server is run yet: nothing may be fetched from an invented host.
    EXPECT_EQ(info.at("ZkAdsGetUrl").get<std::string>(), "");

    // Throws if the field is no array of strings. An empty list fails both this check and the
    // search below.
    std::vector<std::string> langs = info.at("LangDatas").get<std::vector<std::string>>();
    EXPECT_FALSE(langs.empty());
    EXPECT_NE(std::find(langs.begin(), langs.end(), info.at("DefaultLang").get<std::string>()),
              langs.end())
        << "the fallback language needs promotion content";
}

}  // namespace
