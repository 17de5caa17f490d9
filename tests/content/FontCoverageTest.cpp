// Every character of every text of every language has a glyph in the game's own fonts,
// regular and bold: a character the subsets lack would be drawn as a box on a machine
// without the system's Noto fonts. When this fails, run tools/fontsubset/fontsubset.py.
// CATNAP_ASSETS points it at another assets folder (an installed tree).

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRasterizer.h"

namespace {

namespace fs = std::filesystem;
using engine::FontLibrary;
using engine::RichText;
using nlohmann::json;

// Set once, before main runs; changing the environment variable later has no effect.
const fs::path kAssets = std::getenv("CATNAP_ASSETS") ? std::getenv("CATNAP_ASSETS") : ASSETS_DIR;

// Gathers the strings at any depth, in arrays and as object values; object keys are not collected.
// A scalar is given an empty array to loop over, which ends the recursion.
void strings(const json& node, std::vector<std::string>& out) {
    if (node.is_string()) out.push_back(node.get<std::string>());
    for (const json& child : node.is_structured() ? node : json::array()) strings(child, out);
}

// Pads to at least four hex digits, so 0x41 becomes U+0041 and 0x1F600 becomes U+1F600. Even a
// full 32-bit value fits the buffer.
std::string codePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// A face that cannot be opened counts as lacking the character. The 32-bit query is needed for
// characters beyond U+FFFF.
bool provided(FontLibrary& fonts, FontLibrary::Face face, bool bold, char32_t c) {
    TTF_Font* f = fonts.font(face, bold, 16);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
}

}  // namespace

TEST(ShippedFonts, DrawEveryCharacterOfEveryLanguagesTexts) {
    FontLibrary fonts;
    fonts.addSearchDirectory(kAssets / "fonts");
    int texts = 0;
    // Each file here stands for one language, and its stem is the name looked up in the record
    // folders below.
    for (const auto& entry : fs::directory_iterator(kAssets / "languageData" / "setting")) {
        const std::string lang = entry.path().stem().string();
        const json setting = json::parse(std::ifstream(entry.path()));
        const FontLibrary::Face face = fonts.faceFor(setting.at("defaultFont").get<std::string>());
        ASSERT_TRUE(fonts.shipped(face)) << lang << ": " << setting.at("defaultFont");

        std::map<std::string, std::string> missing;  // record -> characters
        // The setting folder lies in here too, so its own strings are checked like those of the
        // other records.
        for (const auto& record : fs::directory_iterator(kAssets / "languageData")) {
            const fs::path file = record.path() / (lang + ".json");
            if (!fs::is_regular_file(file)) continue;
            std::vector<std::string> all;
            strings(json::parse(std::ifstream(file)), all);
            for (const std::string& s : all) {
                const RichText text = RichText::parse(s, {});
                for (char32_t c : text.chars) {
                    // Control characters such as line breaks are not drawn and need no glyph.
                    if (c < 0x20) continue;
                    // Another face may supply the character, but it has to be a shipped one as
                    // well, in both weights; a system font would hide the gap on this machine.
                    const FontLibrary::Face f = fonts.faceForChar(face, c);
                    if (!fonts.shipped(f) || !provided(fonts, f, false, c) || !provided(fonts, f, true, c))
                        missing[record.path().filename().string()] += " " + codePoint(c);
                }
                engine::TextRasterizer::Settings settings;
                settings.face = face;
                const engine::TextBitmap bmp = engine::TextRasterizer::render(fonts, text, settings);
                EXPECT_TRUE(text.chars.empty() || bmp.width > 0) << lang << ": " << s;
                ++texts;
            }
        }
        for (const auto& [record, chars] : missing) ADD_FAILURE() << lang << " " << record << " lacks" << chars;
    }
    // Without this, empty or misplaced folders would leave the loops nothing to check and the test
    // would pass. More than 240 strings must have been seen.
    EXPECT_GT(texts, 8 * 30);  // the texts were found
}
