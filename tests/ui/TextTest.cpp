/*
 * Checks text by the pixels it leaves and by the size and line count the Text reports. The fixture
 * puts one black label on white paper; a test changes its text, font or layout properties, runs a
 * frame, and counts dark pixels with ink() in parts of the rectangle. The limits are loose lower
 * bounds, not exact glyph shapes. Font problems are seen through a LogCapture that is set up
 * before the frame that draws.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"

using namespace ui_test;

namespace {
struct Labels : UiFixture {
    Text* label = nullptr;
    const Rect area{40, 300, 300, 60};
    Labels() {
        // The paper has to be white and made first: ink() counts whatever is darker than mid grey,
        // so only the label drawn over it may add to the count.
        box("Paper", {0, 0, 375, 667}, kWhite);
        label = place("Label", area)->addComponent<Text>();
        label->color = kBlack;
        label->fontSize = 24;
    }
};
}  // namespace

TEST_F(Labels, GlyphsOfEveryScriptProduceInkInsideTheRectOnly) {
    struct Case {
        const char* text;
        const char* font;
    } cases[] = {
        {"Hello cats", "NotoSans"},
        {"ねこがいっぱい", "NotoSansCJK-JP"},
        {"แมวน่ารัก", "NotoSansThai"},
        {"고양이", "NotoSansCJK-KR"},
    };
    // Ink is looked for in the rectangle and in the bands below and above it. These start 5 units
    // away, at y 295 and 365, and reach to the edges of the frame.
    for (const Case& c : cases) {
        label->text = c.text;
        label->font = c.font;
        frame();
        EXPECT_GT(ink(area), 100) << c.text;
        EXPECT_EQ(ink({0, 0, 375, 295}), 0) << c.text;
        EXPECT_EQ(ink({0, 365, 375, 302}), 0) << c.text;
    }
}

TEST_F(Labels, MissingGlyphsComeFromAFontThatHasThem) {
    label->text = "Score ";
    frame();
    // The yardstick for the next frame: the same Latin letters stay, so the extra ink must come
    // from the kanji.
    const int latinOnly = ink(area);
    label->text = "Score 得点";
    frame();
    EXPECT_GT(ink(area), latinOnly + 100) << "the kanji are drawn by the CJK face";
    label->text = "ภาษาไทย and English";
    label->font = "NotoSansThai";
    frame();
    EXPECT_GT(ink({area.x + 150, area.y, 150, area.h}), 100) << "Latin in a Thai label";
}

TEST_F(Labels, UnknownFontsWarnAndDrawWithTheLatinFont) {
    LogCapture log;
    label->text = "Hello";
    label->font = "ComicCats";
    frame();
    EXPECT_TRUE(log.contains("ComicCats", LogLevel::Warning));
    EXPECT_GT(ink(area), 50);
}

TEST_F(Labels, ThePlatformsBuiltInFaceAndFontFileNamesStandForTheGamesFaces) {
    const std::pair<const char*, const char*> names[] = {
        {"Arial.ttf", "NotoSans"},     {"", "NotoSans"},
        {"NotoSansCJK", "NotoSansCJK-JP"}, {"NotoSansThai-Bold.ttf", "NotoSansThai"},
        {"NotoSansCJK-KR", "NotoSansCJK-KR"}, {"ComicCats", "ComicCats"},
    };
    // File endings and the bold suffix are dropped, and a bare CJK name means the Japanese face.
    // An unknown name comes back unchanged.
    for (auto [name, family] : names) EXPECT_EQ(FontLibrary::familyOf(name), family) << name;
    LogCapture log;
    label->text = "Hello ภาษาไทย 한국어";
    label->font = "Arial.ttf";
    frame();
    EXPECT_TRUE(log.lines(LogLevel::Warning).empty()) << "the built-in face is no unknown font";
    EXPECT_GT(ink({area.x + 150, area.y, 150, area.h}), 100) << "Thai and Korean come from their faces";
}

TEST_F(Labels, RichTextColoursShowInPixels) {
    label->text = "<color=#FF0000><b>RED</b></color> <size=12>small</size> black";
    frame();
    int red = 0, black = 0;
    // Reads one pixel for each canvas unit of the 300 x 60 rectangle. Only clear red and clear
    // black count; the blended pixels at the edges of the glyphs fall in neither group.
    for (float y = area.y; y < area.y + area.h; ++y)
        for (float x = area.x; x < area.x + area.w; ++x) {
            const Color c = at({x, y});
            if (c.r > 0.8f && c.g < 0.25f && c.b < 0.25f) ++red;
            if (c.r < 0.2f && c.g < 0.2f && c.b < 0.2f) ++black;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(black, 40);
    label->richText = false;
    frame();
    EXPECT_GT(label->renderedSize().x, 290) << "without rich text the tags are text";
}

TEST_F(Labels, WrapsWordsAndCharactersWithinTheRect) {
    struct Case {
        const char* text;
        const char* font;
        bool wrap;
        int lines;
    } cases[] = {
        {"The cats are sleeping on the warm wooden tiles", "NotoSans", true, 2},
        {"The cats are sleeping on the warm wooden tiles", "NotoSans", false, 1},
        {"ねこたちはあたたかい木のタイルの上でねむっています", "NotoSansCJK-JP", true, 3},
        {"แมวนอนหลับอยู่บนกระเบื้องไม้ที่อบอุ่นสบายมาก", "NotoSansThai", true, 2},
        {"first\nsecond", "NotoSans", true, 2},
    };
    // For wrapped text the line count is a minimum and the width is the real limit, with one unit
    // to spare. The unwrapped row uses the same English sentence to show that it is wider than the
    // rectangle. The Japanese and Thai rows hold no spaces, so their lines must break inside the
    // run of characters.
    for (const Case& c : cases) {
        label->text = c.text;
        label->font = c.font;
        label->wrap = c.wrap;
        frame();
        EXPECT_GE(label->renderedLineCount(), c.lines) << c.text;
        if (c.wrap) {
            EXPECT_LE(label->renderedSize().x, area.w + 1) << c.text;
        } else {
            EXPECT_EQ(label->renderedLineCount(), 1);
            EXPECT_GT(label->renderedSize().x, area.w);
        }
    }
}

TEST_F(Labels, AlignmentPlacesTheTextInTheRect) {
    label->text = "Cat";
    // Left and right are the outer thirds, x 40 to 140 and 240 to 340, with 100 units between
    // them; top and bottom are halves of 30. The word is short and low enough to stay in one third
    // and one half, so the opposite ones must have no ink at all.
    const Rect left{area.x, area.y, 100, area.h}, right{area.x + 200, area.y, 100, area.h};
    const Rect top{area.x, area.y + 30, area.w, 30}, bottom{area.x, area.y, area.w, 30};
    struct Case {
        TextAnchor a;
        bool inLeft, inRight, inTop, inBottom;
    } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (const Case& c : cases) {
        label->alignment = c.a;
        frame();
        EXPECT_EQ(ink(left) > 0, c.inLeft) << textAnchorName(c.a);
        EXPECT_EQ(ink(right) > 0, c.inRight) << textAnchorName(c.a);
        EXPECT_EQ(ink(top) > 0, c.inTop) << textAnchorName(c.a);
        EXPECT_EQ(ink(bottom) > 0, c.inBottom) << textAnchorName(c.a);
    }
}
