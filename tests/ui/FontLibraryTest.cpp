/*
 * Checks where FontLibrary finds a face: in the search directory when the file is there, in the
 * system otherwise, and by character when a face lacks a glyph. Installed fonts differ between
 * machines, so the checks that need them are skipped or guarded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/ui/FontLibrary.h"

using engine::FontLibrary;
namespace fs = std::filesystem;

namespace {
const fs::path kShipped = CATNAP_FONTS_DIR;
constexpr char32_t kKana = U'ね', kThai = U'ม', kRareIdeograph = U'龘';  // the last is in no subset
const char* const kNames[] = {"NotoSans", "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC", "NotoSansCJK-TC",
                              "NotoSansThai"};
}  // namespace

TEST(FontFiles, TheGamesOwnFontsComeFirstAndTheSystemsFillTheGaps) {
    FontLibrary fonts;
    fonts.addSearchDirectory(kShipped);
    for (const char* name : kNames) {
        const FontLibrary::Face f = fonts.faceFor(name);
        EXPECT_TRUE(fonts.shipped(f)) << name;
        EXPECT_EQ(fonts.faceName(f), name);
    }
    const FontLibrary::Face jp = fonts.faceFor("NotoSansCJK-JP");
    EXPECT_EQ(fonts.faceForChar(jp, kKana), jp);
    // The face asked first lacks this Thai letter, so the lookup moves on to the one that has it.
    EXPECT_EQ(fonts.faceForChar(fonts.faceFor("NotoSans"), kThai), fonts.faceFor("NotoSansThai"));

    const FontLibrary::Face rare = fonts.faceForChar(jp, kRareIdeograph);
    if (!fonts.hasGlyph(rare, kRareIdeograph)) GTEST_SKIP() << "the system has no CJK font";
    EXPECT_FALSE(fonts.shipped(rare));
    // A name alone does not identify a face: here two share one, and shipped() tells them apart.
    EXPECT_EQ(fonts.faceName(rare), "NotoSansCJK-JP");  // the same face, from the system's file
    EXPECT_FALSE(fonts.hasGlyph(jp, kRareIdeograph));
}

TEST(FontFiles, MissingShippedFilesAreTakenFromTheSystem) {
    // The process id keeps test runs side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("catnap-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(kShipped / "NotoSans-Regular.ttf", dir / "NotoSans-Regular.ttf", fs::copy_options::overwrite_existing);
    {
        FontLibrary fonts;
        fonts.addSearchDirectory(dir);
        EXPECT_TRUE(fonts.shipped(fonts.faceFor("NotoSans")));
        const FontLibrary::Face thai = fonts.faceFor("NotoSansThai");
        EXPECT_FALSE(fonts.shipped(thai));
        // With no Thai font installed the face still counts as not shipped, so only the checks on
        // its name and glyphs need this guard.
        if (fonts.available(thai)) {
            EXPECT_EQ(fonts.faceName(thai), "NotoSansThai");
            EXPECT_TRUE(fonts.hasGlyph(thai, kThai));
            EXPECT_NE(fonts.font(thai, true, 20), nullptr);  // bold from the system's bold file
        }
    }
    // The library's scope has closed by now, so it is destroyed before its files are removed.
    fs::remove_all(dir);
}
