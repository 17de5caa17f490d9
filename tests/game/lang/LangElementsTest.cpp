/*
 * Switches languages under the elements a screen carries and checks what each one shows
 * afterwards: text and image recorders, real images, sprite lists, fonts and the language
 * selector. The fixture tests write language records, set the device language and then open a new
 * context, because the manager is made on first use and goes with its context. Elements register
 * with the manager, which hands them the new texts and sprites on ChangeLanguage. The font rule is
 * a static function, so its test needs no context.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/lang/IAutolangSpriteLoader.h"
#include "game/lang/LangChangeController.h"
#include "game/lang/LangSpritesAryLoader.h"
#include "game/lang/changeLangBtn.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/lang/langSpriteLoader.h"
#include "game/lang/langTxtLoader.h"
#include "game/lang/langageDropDown.h"
#include "tests/game/lang/LangFixture.h"

namespace langtest {
namespace {

using namespace Mirubo::lang;
using L = SystemLanguage;

/// Elements that write down when they are refreshed.
struct RecordingText : IAutolangTxtLoader {
    // Keeps a reference to the caller's log, so the log must be declared before the elements and
    // outlive them.
    RecordingText(int id, std::string n, std::vector<std::string>& log) : id(id), name(std::move(n)), log(log) {}
    int id;
    std::string name;
    std::vector<std::string>& log;
    // Stays like this until changeLang is called, which tells an element that was never refreshed
    // from one that was given a text.
    std::string shown = "(as placed)";
    LangMeta Meta() const override { return {id}; }
    void changeLang(SystemLanguage, const std::string& txt) override {
        shown = txt;
        log.push_back(name);
    }
};
struct RecordingImage : IAutolangSpriteLoader {
    RecordingImage(std::vector<std::string>& log) : log(log) {}
    std::vector<std::string>& log;
    // Matched with the last part of a sprite's path: in Japanese this element gets
    // "sprites/Japanese/Badge".
    std::string spriteName() const override { return "Badge"; }
    void changeLang(SystemLanguage, const std::shared_ptr<engine::Sprite>&) override { log.push_back("image"); }
};

// The gaps in the records decide whom a switch reaches: Korean has no Badge sprite and an empty
// text 2, and no language has a text 50.
TEST_F(LangFixture, ASwitchRefreshesTextsInOrderThenImagesThenTellsTheListeners) {
    threeLanguages();
    localBadge(L::English);
    localBadge(L::Japanese);
    speak(L::English);
    newContext();
    std::vector<std::string> log;
    RecordingText a(1, "a", log), b(3, "b", log), blank(2, "blank", log), none(50, "none", log);
    RecordingImage image(log);
    MiruboLangManager::SetLoader(&a);
    MiruboLangManager::SetLoader(&image);
    MiruboLangManager::SetLoader(&b);
    // Registering an element twice must neither refresh it again nor list it twice: "a" is logged
    // once here and once after each switch.
    MiruboLangManager::SetLoader(&a);
    MiruboLangManager::SetLoader(&blank);
    MiruboLangManager::SetLoader(&none);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "image", "b", "blank"})) << "each shown once when registered";
    MiruboLangManager::OnChangeLangage().add([&](const LangArgs&) { log.push_back("listener"); });
    log.clear();
    langChangeObject ko(L::Korean, nullptr);
    MiruboLangManager::ChangeLanguage(ko);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "listener"})) << "Korean has no Badge sprite";
    EXPECT_EQ(a.shown, "닫기");
    EXPECT_EQ(blank.shown, "Not yet") << "an empty translation leaves the label";
    EXPECT_EQ(none.shown, "(as placed)");
    {
        // Destroyed before the next switch while still registered, so its destructor has to take
        // it off the manager's list; otherwise the switch to Japanese would call through a
        // dangling pointer.
        RecordingText gone(1, "gone", log);
        MiruboLangManager::SetLoader(&gone);
    }
    log.clear();
    langChangeObject ja(L::Japanese, nullptr);
    MiruboLangManager::ChangeLanguage(ja);
    // Texts come in the order they registered, although their ids run 1, 3, 2. The image
    // registered second and still comes after all texts.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "blank", "image", "listener"})) << "a destroyed element left";
}

TEST_F(LangFixture, ImagesAndSpriteListsTakeTheLanguagesSpriteOfTheSameName) {
    threeLanguages();
    localBadge(L::Japanese);
    localBadge(L::Korean);
    picture("ui/Badge");
    picture("ui/Plain");
    speak(L::English);
    newContext();
    auto placed = ctx->resources().load<engine::Sprite>("ui/Badge");
    auto* imageObj = engine::GameObject::create(*ctx, "Image");
    auto* image = imageObj->addComponent<engine::Image>(placed);
    imageObj->addComponent<langSpriteLoader>();
    auto* worldObj = engine::GameObject::create(*ctx, "World");
    auto* world = worldObj->addComponent<engine::SpriteRenderer>(placed);
    worldObj->addComponent<langSpriteLoader>();
    // One entry with translated sprites, one without and one empty: each has to keep its index
    // through the switches.
    LangSpritesAryLoader list({placed, ctx->resources().load<engine::Sprite>("ui/Plain"), nullptr});
    ctx->frame(0);
    EXPECT_EQ(image->sprite, placed) << "English has no sprites of its own";
    EXPECT_EQ(list.load()[0], placed);
    // Two switches in a row matter: at the second one the elements hold "sprites/Japanese/Badge"
    // instead of "ui/Badge" and must still find the Korean sprite by its name.
    for (const char* lang : {"Japanese", "Korean"}) {
        SCOPED_TRACE(lang);
        langChangeObject to(*engine::parseLanguage(lang), nullptr);
        MiruboLangManager::ChangeLanguage(to);
        const std::string expected = std::string("sprites/") + lang + "/Badge";
        EXPECT_EQ(image->sprite->path(), expected);
        EXPECT_EQ(world->sprite->path(), expected);
        const auto& sprites = list.load();
        EXPECT_EQ(sprites[0]->path(), expected) << "replaced in place, found again by name";
        EXPECT_EQ(sprites[1]->path(), "ui/Plain");
        EXPECT_EQ(sprites[2], nullptr);
    }
    langChangeObject en(L::English, nullptr);
    MiruboLangManager::ChangeLanguage(en);
    EXPECT_EQ(image->sprite->path(), "sprites/Korean/Badge") << "no English sprite: the image keeps what it shows";
}

// One call of the font rule. The entries are an element's own settings per language; defaultSize
// is the language's multiplier, used when no entry gives another.
struct FontCase {
    const char* name;
    std::vector<langFontData> entries;
    float defaultSize;
    langFontSettngLoader::Choice expected;
};

TEST(LangFontRule, EntriesDefaultsAndUnusableSizes) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Each row asks for Korean with a placed size of 20. A multiplier of 1.5 gives 30, and 1.01
    // gives 20.2, cut down to 20. An entry of exactly 1.0 counts as unset, so the default 1.5
    // applies and gives 30. Sizes that are zero, negative, not finite or huge leave the 20
    // unchanged.
    const std::vector<FontCase> cases = {
        {"no entry", {}, 1.5f, {"NotoSansCJK-KR", 30}},
        {"entry for another language", {{L::Thai, "NotoSansThai", 2}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"size exactly 1.0 is the default", {{L::Korean, "NotoSans", 1.0f}}, 1.5f, {"NotoSans", 30}},
        {"no font: the default at the entry's size", {{L::Korean, "", 0.5f}}, 1.5f, {"NotoSansCJK-KR", 10}},
        {"the first entry counts", {{L::Korean, "A", 2}, {L::Korean, "B", 3}}, 1.0f, {"A", 40}},
        {"floor", {{L::Korean, "", 1.01f}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"zero", {{L::Korean, "", 0}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"negative", {{L::Korean, "", -2}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"infinite", {{L::Korean, "", inf}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"not a number", {{L::Korean, "", nan}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"huge", {{L::Korean, "", 1e30f}}, 1.0f, {"NotoSansCJK-KR", 20}},
        {"bad default", {}, nan, {"NotoSansCJK-KR", 20}},
        {"large but usable", {{L::Korean, "", 16}}, 1.0f, {"NotoSansCJK-KR", 320}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        langSetting s;
        s.defaultFont = "NotoSansCJK-KR";
        s.defaultSize = c.defaultSize;
        EXPECT_EQ(langFontSettngLoader::Choose(c.entries, L::Korean, s, 20), c.expected);
    }
    langSetting s;
    s.defaultFont = "NotoSans";
    // 200 times 16 is 3200, which is held at the maximum.
    EXPECT_EQ(langFontSettngLoader::Choose({{L::Korean, "", 16}}, L::Korean, s, 200).size,
              langFontSettngLoader::MAX_FONT_SIZE);
    // 20 times 0.01 is 0.2, which would be cut down to 0, so the result is raised to 1.
    EXPECT_EQ(langFontSettngLoader::Choose({{L::Korean, "", 0.01f}}, L::Korean, s, 20).size, 1);
}

/// The selector as a screen carries it: a drop-down, its apply button, and a label.
struct Selector {
    // Borrowed pointers: the components belong to objects in the context and must not be used once
    // those are destroyed.
    langageDropDown* list;
    changeLangBtn* apply;
    engine::Text* label;
};

// Apply and Label are children of the selector object, so destroying that one object removes the
// whole selector. The drop-down component finds its Dropdown by itself, while the button has to be
// told which list to read.
Selector makeSelector(engine::Context& ctx) {
    auto* o = engine::GameObject::create(ctx, "LanguageSelector");
    o->addComponent<engine::Dropdown>();
    auto* list = o->addComponent<langageDropDown>();
    auto* b = engine::GameObject::create(ctx, "Apply", o);
    b->addComponent<engine::Button>();
    auto* apply = b->addComponent<changeLangBtn>();
    apply->dropDown = list;
    auto* l = engine::GameObject::create(ctx, "Label", o);
    auto* label = l->addComponent<engine::Text>("placed");
    // Set before the font component is added, because this is the size the multipliers apply to.
    label->fontSize = 20;
    l->addComponent<langTxtLoader>(LangMeta{1});
    l->addComponent<langFontSettngLoader>();
    ctx.frame(0);
    return {list, apply, label};
}

TEST_F(LangFixture, TheSelectorListsTheLanguagesAndAppliesOnlyAValidPick) {
    threeLanguages();
    speak(L::Japanese);
    newContext();
    Selector s = makeSelector(*ctx);
    auto* drop = s.list->dropDown.get();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->options, (std::vector<std::string>{"English", "日本語", "한국어"}));
    EXPECT_EQ(drop->value(), 1);
    EXPECT_EQ(s.label->text, "閉じる");
    // Just below the list, just past its three entries, and far past it: pressing apply must leave
    // the language alone.
    for (int bad : {-1, 3, 1000}) {
        s.list->chooseIdx = bad;
        s.apply->Press();
        EXPECT_EQ(MiruboLangManager::Language(), L::Japanese) << bad;
    }
    drop->setValue(2);
    EXPECT_EQ(s.list->chooseIdx, 2) << "a pick only remembers";
    EXPECT_EQ(MiruboLangManager::Language(), L::Japanese);
    s.apply->Press();
    EXPECT_EQ(MiruboLangManager::Language(), L::Korean);
    EXPECT_EQ(s.label->text, "닫기");
    EXPECT_EQ(s.label->font, "NotoSansCJK-KR");
    // 20 times 0.9 is 18. As a float 0.9 is slightly too small, so cutting down a double product
    // would give 17.
    EXPECT_EQ(s.label->fontSize, 18) << "Korean's size 0.9";
    langChangeObject en(L::English, nullptr);
    MiruboLangManager::ChangeLanguage(en);
    EXPECT_EQ(drop->value(), 0) << "the list shows a switch made elsewhere";
    // Worked out from the placed 20 again; multiplying the current 18 by English's 1.0 would leave
    // it at 18.
    EXPECT_EQ(s.label->fontSize, 20);
    s.list->gameObject()->destroy();
    ctx->frame(0);
    langChangeObject ja(L::Japanese, nullptr);
    MiruboLangManager::ChangeLanguage(ja);  // the selector's listeners left with it (sanitizer run)
    EXPECT_EQ(MiruboLangManager::Language(), L::Japanese);
}

}  // namespace
}  // namespace langtest
