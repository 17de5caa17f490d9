/*
 * Checks how the language manager picks a language, reads its records, switches and tells others
 * about it. Records are written to the fixture's folder before a new context is opened, and the
 * first lookup then makes the manager, which loads them. Loaders, the controller and listeners are
 * afterwards checked against that one manager across switches. Several tests start a log capture
 * before the first lookup, since loading is when bad records are reported. The placeholder
 * formatting at the end needs none of this.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangChangeController.h"
#include "game/lang/LangResoucesLoader.h"
#include "game/lang/LangStringAryLoader.h"
#include "game/lang/LanguageLoader.h"
#include "tests/game/lang/LangFixture.h"

namespace langtest {
namespace {

using namespace Mirubo::lang;
using L = SystemLanguage;

// The languages in available are written in alphabetical order, and shownIdx counts in that same
// order.
struct ChoiceCase {
    const char* name;
    std::vector<L> available;
    L device;
    int index;  // given to Initarize; -1: the device language
    L shown;
    int shownIdx;
};

TEST_F(LangFixture, TheLanguageIsTheDevicesOrFallsBackToEnglishJapaneseOrTheFirst) {
    // Generic Chinese is not matched to Simplified or Traditional and falls back to English, at
    // index 2. German without English gives Japanese, and without Japanese too, the first in the
    // list. An index of 7 in a list of two is ignored and the device's Japanese stays, while index
    // 0 overrides the device.
    const std::vector<ChoiceCase> cases = {
        {"available", {L::English, L::Japanese, L::Korean}, L::Korean, -1, L::Korean, 2},
        {"generic Chinese", {L::ChineseSimplified, L::ChineseTraditional, L::English}, L::Chinese, -1, L::English, 2},
        {"no English", {L::Japanese, L::Korean}, L::German, -1, L::Japanese, 0},
        {"neither", {L::Korean, L::Thai}, L::German, -1, L::Korean, 0},
        {"index past the list", {L::English, L::Japanese}, L::Japanese, 7, L::Japanese, 1},
        {"index in the list", {L::English, L::Japanese}, L::Japanese, 0, L::English, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by all cases, so languages left from the previous one would count
        // as available.
        std::filesystem::remove_all(dir / "languageData");
        // Text 1 is the language's own name, so reading it back proves which texts were really
        // loaded, not just which language is reported.
        for (L l : c.available) language(l, {{1, engine::languageName(l)}});
        speak(c.device);
        // Drops the manager of the previous case; the next lookup makes one that reads the new
        // files and device language.
        newContext();
        auto& loader = MiruboLangManager::LangLoader();
        if (c.index != -1) loader.Initarize(c.index);
        EXPECT_EQ(MiruboLangManager::Language(), c.shown);
        EXPECT_EQ(MiruboLangManager::LanguageIdx(), c.shownIdx);
        EXPECT_EQ(text(1), engine::languageName(c.shown));
    }
}

TEST_F(LangFixture, WithNoLanguageAtAllEveryLookupMissesAndOneErrorNamesTheFolder) {
    // Must exist before the first lookup, because that lookup makes the manager and logs the
    // error.
    engine::LogCapture log;
    EXPECT_EQ(text(1), "<none>");
    EXPECT_EQ(GameStrings::CLOSE().load(), "");
    EXPECT_EQ(MiruboLangManager::LanguageIdx(), -1);
    EXPECT_EQ(MiruboLangManager::LangageSetting().defaultSize, 1.0f);
    EXPECT_EQ(MiruboLangManager::LangageSetting().defaultFont, LanguageLoader::PLATFORM_DEFAULT_FONT);
    auto errors = log.errors();
    // Five lookups were made, but the missing languages are reported only once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("languageData/setting"), std::string::npos) << errors[0];
}

// One English record replaced by bad text, with the part of the log message that has to point at
// the fault.
struct TamperCase {
    const char* record;  // the English record replaced
    const char* text;
    const char* field;   // what the log names
};

TEST_F(LangFixture, AMalformedRecordIsLoggedWithItsPathAndFieldAndReadAsMissing) {
    // The id 4294967297 is 2 to the power of 32 plus 1: cut to 32 bits it would become 1 and pass
    // for the text "Close", so the range has to be checked before the value is narrowed.
    const std::vector<TamperCase> cases = {
        {"txt", R"({"kind": "langTxtContents", "contents": 5})", "contents is not a list"},
        {"txt", R"({"kind": "langTxtContents", "contents": ["Close"]})", "contents[0] is not an object"},
        {"txt", R"({"kind": "langTxtContents", "contents": [{"meta": "1", "txt": "x"}]})", "contents[0].meta is not"},
        {"txt", R"({"kind": "langTxtContents", "contents": [{"meta": {"Id": "1"}, "txt": "x"}]})", "contents[0].meta.Id"},
        {"txt", R"({"kind": "langTxtContents", "contents": [{"meta": {"Id": 1}, "txt": 7}]})", "contents[0].txt"},
        {"txt", R"({"kind": "langTxtContents", "contents": [{"meta": {"Id": 4294967297}, "txt": "x"}]})", "out of range"},
        {"txt", R"([1, 2, 3])", "kind is not"},
        {"txt", R"({"contents": 5})", "kind is not"},
        {"txt", R"({"kind": "langTxtContents", "contents": [)", "not valid JSON"},
        {"sprite", R"({"kind": "langSpritesInDir", "sprites": [3]})", "sprites[0] is not a string"},
        {"sprite", R"({"kind": "langSpritesInDir", "sprites": ["Nowhere/Sprite"]})", "sprites[0] is no sprite"},
        {"sprite", R"({"kind": "langSpritesInDir", "sprites": ["../../outside"]})", "not a path inside the resources"},
        {"setting", R"({"kind": "langSetting", "lang": "English", "defaultSize": "big"})", "defaultSize is not a number"},
        {"setting", R"({"kind": "langSetting", "lang": "Klingon"})", "lang names no language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(dir / "languageData");
        language(L::English, {{1, "Close"}});
        language(L::Japanese, {{1, "閉じる"}});
        // Overwrites one of the three good records written above, so that just this record can
        // cause the result.
        write(std::string("languageData/") + c.record + "/English", c.text);
        speak(L::English);
        newContext();
        engine::LogCapture log;
        const std::string shown = GameStrings::CLOSE().load();
        const std::string path = std::string("languageData/") + c.record + "/English";
        bool named = false;
        // Path and field must stand in the same line; two lines naming one each would not tell a
        // reader where to look.
        for (auto& line : log.lines(engine::LogLevel::Warning))
            named = named || (line.find(path) != std::string::npos && line.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << "the log names " << path << " and " << c.field;
        // A bad sprite record costs only the sprites. Without usable texts or settings English
        // cannot be shown at all, and Japanese is next in the fallback order.
        if (std::string(c.record) == "sprite") EXPECT_EQ(shown, "Close") << "only the sprites are missing";
        else EXPECT_EQ(shown, "閉じる") << "English cannot be shown: the next fallback";
    }
}

TEST_F(LangFixture, RepeatedAndUnusableSettingsAreLeftOutOfTheListAndBadSizesReadAsOne) {
    language(L::English, {{1, "Close"}});
    language(L::Korean, {{1, "닫기"}}, -3.0f);
    // The lang inside the record counts, not the file name: this is a second English, so Spanish
    // does not appear in the list.
    write("languageData/setting/Spanish", R"({"kind": "langSetting", "lang": "English", "defaultSize": 2})");
    speak(L::Korean);
    newContext();
    engine::LogCapture log;
    EXPECT_EQ(MiruboLangManager::AllLangs(), (std::vector<L>{L::English, L::Korean}));
    EXPECT_TRUE(log.contains("languageData/setting/Spanish"));
    // Korean's multiplier of -3 is unusable and is read as 1, with a log line naming the field.
    EXPECT_EQ(MiruboLangManager::LangageSetting().defaultSize, 1.0f);
    EXPECT_TRUE(log.contains("defaultSize"));
}

// The second manager must go without taking shared state along: the listener added earlier is
// still called, and called exactly once.
TEST_F(LangFixture, ASecondManagerLeavesAndTheFirstKeepsItsListenersAndRegistries) {
    threeLanguages();
    speak(L::English);
    newContext();
    MiruboLangManager* first = MiruboLangManager::Instance();
    int calls = 0;
    MiruboLangManager::OnChangeLangage().add([&](const LangArgs&) { ++calls; });
    auto* copy = engine::GameObject::create(*ctx, "MiruboLangManager");
    copy->addComponent<MiruboLangManager>();
    // The extra manager is gone after this frame, so a search by name finds the first one's
    // object.
    ctx->frame(0);
    EXPECT_EQ(MiruboLangManager::Instance(), first);
    EXPECT_EQ(ctx->find("MiruboLangManager"), first->gameObject());
    langChangeObject ko(L::Korean, nullptr);
    MiruboLangManager::ChangeLanguage(ko);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text(1), "닫기");
}

// Placed before any lookup, so the lookup adopts this manager instead of making another. The test
// adds no LanguageLoader; the manager has to bring its own.
TEST_F(LangFixture, AManagerPlacedByHandIsTheOneUsedAndGetsItsLoader) {
    threeLanguages();
    speak(L::Korean);
    newContext();
    auto* placed = engine::GameObject::create(*ctx, "MiruboLangManager")->addComponent<MiruboLangManager>();
    EXPECT_EQ(MiruboLangManager::Instance(), placed);
    EXPECT_EQ(text(1), "닫기");
    EXPECT_NE(placed->gameObject()->getComponent<LanguageLoader>(), nullptr);
}

TEST_F(LangFixture, SwitchingToTheShownLanguageDoesNothingAndToAMissingOneGoesBackToTheDevices) {
    threeLanguages();
    speak(L::Japanese);
    newContext();
    ASSERT_EQ(MiruboLangManager::Language(), L::Japanese);
    std::vector<LangArgs> heard;
    MiruboLangManager::OnChangeLangage().add([&](const LangArgs& a) { heard.push_back(a); });
    // Stays the same as long as nothing is loaded, which shows that a request for the current
    // language stops early.
    const unsigned version = MiruboLangManager::contentVersion();
    langChangeObject ja(L::Japanese, nullptr), ko(L::Korean, nullptr), th(L::Thai, nullptr);
    MiruboLangManager::ChangeLanguage(ja);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(MiruboLangManager::contentVersion(), version) << "nothing was loaded";
    // Korean comes in between so that the return to Japanese is a real change that listeners can
    // hear.
    MiruboLangManager::ChangeLanguage(ko);
    MiruboLangManager::ChangeLanguage(th);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].language, L::Korean);
    EXPECT_EQ(heard[0].languageIdx, 2);
    // Listeners are told the language that is really shown, not the Thai that was asked for.
    EXPECT_EQ(heard[1].language, L::Japanese) << "Thai has no texts: the device language again";
    EXPECT_EQ(text(1), "閉じる");
}

// The controller ignores a request for the language it believes is shown, so its current value has
// to follow switches made directly on the manager.
TEST_F(LangFixture, TheControllerFollowsEverySwitchAndDropsOnlyWhatIsShown) {
    threeLanguages();
    speak(L::Korean);
    newContext();
    auto& changer = MiruboLangManager::Changer();
    const auto& langs = changer.GetAllLang();
    ASSERT_EQ(langs.size(), 3u);
    EXPECT_EQ(langs[1]->langName(), "日本語");
    EXPECT_EQ(changer.current, L::Korean) << "starts as the loaded language";
    langs[0]->ChangeLang();  // English is the language listed first
    EXPECT_EQ(MiruboLangManager::Language(), L::English);
    langChangeObject ja(L::Japanese, nullptr);
    MiruboLangManager::ChangeLanguage(ja);  // switched some other way
    EXPECT_EQ(changer.current, L::Japanese);
    // If current were still English from the first request, this one would be dropped and Japanese
    // would stay.
    langs[0]->ChangeLang();
    EXPECT_EQ(MiruboLangManager::Language(), L::English) << "the request for English is not taken as already shown";
}

TEST_F(LangFixture, LoadersServeTheNewLanguageAfterASwitchAlsoInsideTheirCallbacks) {
    threeLanguages();
    speak(L::English);
    newContext();
    LangStringLoader one(1);
    // No language has a text 99. It reads as an empty string and keeps its place, so results line
    // up with the ids.
    LangStringAryLoader many({1, 3, 99});
    std::vector<std::vector<std::string>> seen;
    // Called at once with the present texts and again after each switch. The loader has to give up
    // its old texts before the callback runs, or load() in here would still return English.
    many.OnChangeLanguage([&] { seen.push_back(many.load()); });
    EXPECT_EQ(one.load(), "Close");
    langChangeObject ja(L::Japanese, nullptr);
    MiruboLangManager::ChangeLanguage(ja);
    EXPECT_EQ(one.load(), "閉じる");
    ASSERT_EQ(seen.size(), 2u) << "called when set and after the switch";
    EXPECT_EQ(seen[0], (std::vector<std::string>{"Close", "Next", ""}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{"閉じる", "次へ", ""}));
    many.Dispose();
    // A second Dispose must do no harm, and no callback follows it.
    many.Dispose();
    langChangeObject ko(L::Korean, nullptr);
    MiruboLangManager::ChangeLanguage(ko);
    EXPECT_EQ(seen.size(), 2u) << "disposed";
}

TEST_F(LangFixture, AMissingTextIsLoggedOnceAndReadsAsNothing) {
    threeLanguages();
    speak(L::English);
    newContext();
    engine::LogCapture log;
    // Two loaders for the same missing id: the note that it was already logged has to be shared,
    // since one kept per loader would give two lines.
    LangStringLoader a(42), b(42);
    EXPECT_EQ(a.load(), "");
    EXPECT_EQ(b.load(), "");
    EXPECT_EQ(a.load(), "");
    int lines = 0;
    for (auto& l : log.lines()) lines += l.find("no text 42 in English") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Covers both lifetimes: title is a member and dies with its screen, while kept outlives the
// screen that its callback is bound to. In neither case may the callback run after the screen is
// gone.
TEST_F(LangFixture, ACallbackOfADestroyedComponentIsNotCalled) {
    threeLanguages();
    speak(L::English);
    newContext();
    struct Screen : engine::Component {
        LangStringLoader title{1};
        std::string* shown = nullptr;
    };
    std::string shown;
    auto* o = engine::GameObject::create(*ctx, "Screen");
    auto* screen = o->addComponent<Screen>();
    screen->title.OnChangeLanguage(*screen, [screen, &shown] { shown = screen->title.load(); });
    LangStringLoader kept(3);
    int keptCalls = 0;
    kept.OnChangeLanguage(*screen, [&] { ++keptCalls; });
    EXPECT_EQ(shown, "Close");
    o->destroy();
    ctx->frame(0);
    langChangeObject ja(L::Japanese, nullptr);
    MiruboLangManager::ChangeLanguage(ja);  // the screen's loader went with it; the kept one's owner is gone
    EXPECT_EQ(shown, "Close");
    // The one call is the immediate one made when the callback was set.
    EXPECT_EQ(keptCalls, 1);
}

// The loader knows only the folder name and adds the current language itself, as in
// "languageData/CatsTips/Japanese".
TEST_F(LangFixture, APerLanguageRecordFollowsTheLanguage) {
    threeLanguages();
    write("languageData/CatsTips/English", R"({"param": [{"title": "Check all three"}]})");
    write("languageData/CatsTips/Japanese", R"({"param": [{"title": "三つを見る"}]})");
    speak(L::English);
    newContext();
    LangResoucesLoader<engine::JsonRecord> tips("CatsTips");
    EXPECT_EQ(tips.load()->data["param"][0]["title"], "Check all three");
    langChangeObject ja(L::Japanese, nullptr), ko(L::Korean, nullptr);
    MiruboLangManager::ChangeLanguage(ja);
    EXPECT_EQ(tips.load()->data["param"][0]["title"], "三つを見る");
    // Started before the switch, so the message is caught whether the record is read during the
    // switch or by load().
    engine::LogCapture log;
    MiruboLangManager::ChangeLanguage(ko);
    // Korean has no such record: the result is null, not the Japanese record from before.
    EXPECT_EQ(tips.load(), nullptr);
    EXPECT_TRUE(log.contains("languageData/CatsTips/Korean"));
}

}  // namespace
}  // namespace langtest

namespace langtest {
namespace {

TEST(LangFormat, ReplacesEachPlaceholderOnceAndLeavesOtherBraces) {
    struct Case {
        const char* format;
        const char* a0;
        const char* a1;
        const char* expected;
    };
    // The format is read in a single pass. Replacing {0} and then {1} over the whole string would
    // turn "{0}" with the arguments "{1}" and "x" into "x". Repeated placeholders are all filled,
    // and an unknown index, empty braces or an unclosed brace stay as written.
    const Case cases[] = {
        {"{0} lines! {1}", "7", "Great!", "7 lines! Great!"},
        {"消除{0}行！{1}", "3", "不错！", "消除3行！不错！"},
        {"{1} before {0}, {0} again", "a", "b", "b before a, a again"},
        {"{0}", "{1}", "x", "{1}"},  // an argument is not read as a placeholder
        {"{2} {} {0", "a", "b", "{2} {} {0"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Mirubo::lang::Format(c.format, c.a0, c.a1), c.expected) << c.format;
}

}  // namespace
}  // namespace langtest
