#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"

namespace engine {

/// Lines of styled text rendered into one bitmap (straight alpha 0xAARRGGBB).
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    int lineCount = 0;
};

/// Lays styled text out in lines and renders it with the font library.
///
/// Each character is drawn with the chosen face when it has the glyph, else with a
/// face that has it. Lines break at spaces for spaced scripts (Latin, Korean) and
/// between any two characters of Chinese, Japanese and Thai, keeping Thai marks with
/// their letter and Japanese closing punctuation off the start of a line; a word too
/// long for a line breaks between characters.
class TextRasterizer {
public:
    struct Settings {
        FontLibrary::Face face = FontLibrary::kLatin;
        /// Frame pixels per canvas unit.
        float pixelsPerUnit = 1;
        /// Frame pixels; 0 or less: no wrapping.
        float wrapWidth = 0;
        float lineSpacing = 1;
        /// Of each line within the bitmap: 0 left, 0.5 centre, 1 right.
        float alignment = 0;
        /// For empty lines and empty text (canvas units).
        float baseSize = 16;
        bool baseBold = false;
    };

    static TextBitmap render(FontLibrary& fonts, const RichText& text, const Settings& settings);
};

}  // namespace engine
