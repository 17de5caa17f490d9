/*
 * Turns styled characters into one bitmap in two passes. `render` first gives each character a
 * face and a pixel size, breaks the text into lines and measures them, which fixes the baselines
 * and the bitmap's size. The second pass walks the same runs, renders each with SDL_ttf and blends
 * it into place. `Layout` holds the per-character arrays that breaking, measuring and drawing
 * share, so they must be filled before lines are broken or runs are formed.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// Vowel and tone marks above or below, and vowels that follow their letter.
bool bindsToPrevious(char32_t c) {
    return c == 0x0E30 || c == 0x0E31 || (c >= 0x0E32 && c <= 0x0E3A) || c == 0x0E45 || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A;
}
// Thai vowels written before their letter.
bool bindsToNext(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view chars = U"、。，．・：；？！ー）」』】〕〉》”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々…‥〜)]},.!?;:%";
    return chars.find(c) != std::u32string_view::npos;
}
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view chars = U"（「『【〔〈《“‘([{";
    return chars.find(c) != std::u32string_view::npos;
}

struct Span {
    std::size_t begin, end;
};

struct Layout {
    FontLibrary& fonts;
    const RichText& text;
    const TextRasterizer::Settings& settings;
    std::vector<FontLibrary::Face> face;
    std::vector<int> pixelSize;

    // Packs to 0xAARRGGBB with clamped, rounded channels: opaque (1, 0.5, 0) becomes 0xFFFF8000.
    std::uint32_t colorOf(std::size_t i) const {
        const Color& c = text.styles[static_cast<std::size_t>(text.styleOf[i])].color;
        auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
        return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
    }
    bool boldOf(std::size_t i) const { return text.styles[static_cast<std::size_t>(text.styleOf[i])].bold; }
    // Characters that agree in all four can be rendered by a single SDL_ttf call, and the first
    // one's font and colour then stand for the whole run.
    bool sameRun(std::size_t a, std::size_t b) const {
        return face[a] == face[b] && pixelSize[a] == pixelSize[b] && boldOf(a) == boldOf(b) && colorOf(a) == colorOf(b);
    }
    /// Calls fn(begin, end) for each stretch drawn with one font and colour.
    template <typename Fn>
    void runs(Span s, Fn fn) const {
        for (std::size_t i = s.begin; i < s.end;) {
            std::size_t j = i + 1;
            while (j < s.end && sameRun(i, j)) ++j;
            fn(i, j);
            i = j;
        }
    }
    std::string utf8(std::size_t a, std::size_t b) const {
        return RichText::encodeUtf8(std::u32string_view(text.chars).substr(a, b - a));
    }
    TTF_Font* fontOf(std::size_t i) const { return fonts.font(face[i], boldOf(i), pixelSize[i]); }
    // Adds up run widths the way `render` does, so line breaks agree with what is drawn. A run
    // with no font adds nothing.
    float measure(Span s) const {
        float w = 0;
        runs(s, [&](std::size_t a, std::size_t b) {
            int rw = 0, rh = 0;
            if (TTF_Font* f = fontOf(a); f && TTF_SizeUTF8(f, utf8(a, b).c_str(), &rw, &rh) == 0) w += static_cast<float>(rw);
        });
        return w;
    }
    // Needs i >= 1, since it reads the character before.
    bool canBreakBefore(std::size_t i) const {
        const char32_t prev = text.chars[i - 1], cur = text.chars[i];
        // A space stays with the word before it: "ab cd" can break only before the c, giving "ab "
        // and "cd".
        if (isSpace(cur) || bindsToPrevious(cur) || bindsToNext(prev)) return false;
        // Comes before the punctuation rules, so after a space a line may start even with closing
        // punctuation.
        if (isSpace(prev)) return true;
        if (noLineStart(cur) || noLineEnd(prev)) return false;
        return isCjk(cur) || isCjk(prev) || isThai(cur) || isThai(prev);
    }
    // End of the smallest piece a long word may be cut into. U+0E40, U+0E01, U+0E47 stay together:
    // the first binds forwards, the last backwards.
    std::size_t nextCluster(std::size_t i) const {
        std::size_t j = i + 1;
        while (j < text.chars.size() && (bindsToPrevious(text.chars[j]) || bindsToNext(text.chars[j - 1]))) ++j;
        return j;
    }
    std::size_t trimmed(Span s) const {
        std::size_t e = s.end;
        while (e > s.begin && isSpace(text.chars[e - 1])) --e;
        return e;
    }

    // Fills lines greedily with chunks that end where a break is allowed. With words 30 wide,
    // spaces 10 and a limit of 100, "aaa bbb ccc" reaches x = 80 after two words; 80 + 30 is over
    // the limit, so "ccc" opens a new line. The spans leave out the newlines but may still end in
    // spaces.
    std::vector<Span> breakLines() const {
        std::vector<Span> lines;
        const std::size_t n = text.chars.size();
        const bool wrap = settings.wrapWidth > 0;
        const float limit = settings.wrapWidth;
        std::size_t lineBegin = 0;
        float x = 0;
        for (std::size_t i = 0; i < n;) {
            if (text.chars[i] == U'\n') {
                lines.push_back({lineBegin, i});
                lineBegin = ++i;
                x = 0;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && text.chars[j] != U'\n' && !canBreakBefore(j)) ++j;
            // Trailing spaces do not count towards the fit, so a word whose space alone would
            // overflow stays on the line.
            const std::size_t v = trimmed({i, j});
            const float visible = measure({i, v});
            // The x > 0 test keeps a chunk that is too wide from leaving an empty line before it.
            if (wrap && x > 0 && x + visible > limit) {
                lines.push_back({lineBegin, i});
                lineBegin = i;
                x = 0;
            }
            if (wrap && x == 0 && visible > limit) {
                // A word longer than the line: break it where it overflows.
                for (std::size_t k = i; k < v;) {
                    const std::size_t next = nextCluster(k);
                    // Requiring k > lineBegin puts at least one cluster on each line, even when
                    // the limit is narrower than that cluster.
                    if (k > lineBegin && measure({lineBegin, next}) > limit) {
                        lines.push_back({lineBegin, k});
                        lineBegin = k;
                    }
                    k = next;
                }
                // The last piece stays open, so the next chunk can follow it on the same line.
                x = measure({lineBegin, j});
            } else {
                x += v == j ? visible : measure({i, j});
            }
            i = j;
        }
        // Pushed even when empty: empty text gives one line, and "a\n" gives two.
        lines.push_back({lineBegin, n});
        return lines;
    }
};

// Expects 32-bit 0xAARRGGBB source pixels, and drops those that fall outside the bitmap.
void blendOver(TextBitmap& dst, const SDL_Surface* src, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        // The pitch is in bytes and may be larger than the row's pixels, so rows are stepped in
        // bytes before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint32_t s = row[x];
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t& d = dst.argb[static_cast<std::size_t>(dy) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(dx)];
            const std::uint32_t da = d >> 24;
            if (da == 0 || sa == 255) {
                d = s;
                continue;
            }
            // Straight-alpha "over".
            const float fs = static_cast<float>(sa) / 255.0f, fd = static_cast<float>(da) / 255.0f * (1 - fs);
            // Above 0 here, since pixels with sa == 0 were skipped, so `mix` can divide by it.
            const float fa = fs + fd;
            auto mix = [&](int shift) {
                const float c = (static_cast<float>((s >> shift) & 0xFF) * fs + static_cast<float>((d >> shift) & 0xFF) * fd) / fa;
                return static_cast<std::uint32_t>(std::lround(c)) << shift;
            };
            d = static_cast<std::uint32_t>(std::lround(fa * 255.0f)) << 24 | mix(16) | mix(8) | mix(0);
        }
    }
}

}  // namespace

TextBitmap TextRasterizer::render(FontLibrary& fonts, const RichText& text, const Settings& settings) {
    Layout lay{fonts, text, settings, {}, {}};
    const std::size_t n = text.chars.size();
    lay.face.resize(n);
    lay.pixelSize.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = text.chars[i];
        const auto& style = text.styles[static_cast<std::size_t>(text.styleOf[i])];
        // At least 1 pixel, however small the size or scale; size 16 at 1.5 pixels per unit gives
        // 24.
        lay.pixelSize[i] = std::max(1, static_cast<int>(std::lround(style.size * settings.pixelsPerUnit)));
        // Marks and spaces stay in the face of what they sit on, so runs do not split.
        if (i > 0 && (bindsToPrevious(c) || isSpace(c)) && fonts.hasGlyph(lay.face[i - 1], c)) lay.face[i] = lay.face[i - 1];
        else lay.face[i] = fonts.faceForChar(settings.face, c);
    }

    struct LineInfo {
        Span span;
        float width = 0;
        int ascent = 0, descent = 0, skip = 0;
    };
    std::vector<LineInfo> lines;
    const int basePx = std::max(1, static_cast<int>(std::lround(settings.baseSize * settings.pixelsPerUnit)));
    for (const Span& s : lay.breakLines()) {
        LineInfo li;
        // Trailing spaces are cut so they do not shift centred or right-aligned lines.
        li.span = {s.begin, lay.trimmed(s)};
        // An empty line has no runs to take a height from, so the base font supplies it.
        if (li.span.end == li.span.begin) {
            if (TTF_Font* f = fonts.font(settings.face, settings.baseBold, basePx)) {
                li.ascent = TTF_FontAscent(f);
                li.descent = -TTF_FontDescent(f);
                li.skip = TTF_FontLineSkip(f);
            }
        }
        lay.runs(li.span, [&](std::size_t a, std::size_t b) {
            TTF_Font* f = lay.fontOf(a);
            if (!f) return;
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, lay.utf8(a, b).c_str(), &w, &h) == 0) li.width += static_cast<float>(w);
            li.ascent = std::max(li.ascent, TTF_FontAscent(f));
            // SDL_ttf gives the descent as a negative number below the baseline; it is kept
            // positive here so the largest wins.
            li.descent = std::max(li.descent, -TTF_FontDescent(f));
            li.skip = std::max(li.skip, TTF_FontLineSkip(f));
        });
        lines.push_back(li);
    }

    TextBitmap bmp;
    bmp.lineCount = static_cast<int>(lines.size());
    std::vector<int> baselines;
    int baseline = 0;
    float widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first baseline lies at its line's ascent, and each later one moves down by its own
        // line's skip. Ascent 20, skip 30 and spacing 1.5 give baselines 20 and 65.
        baseline = i == 0 ? lines[i].ascent
                          : baseline + static_cast<int>(std::lround(static_cast<float>(lines[i].skip) * settings.lineSpacing));
        baselines.push_back(baseline);
        widest = std::max(widest, lines[i].width);
    }
    constexpr int kMaxSide = 8192;
    // At least one pixel, so empty text still yields a bitmap; what lies past the upper limit is
    // clipped by `blendOver`.
    bmp.width = std::clamp(static_cast<int>(std::ceil(widest)), 1, kMaxSide);
    bmp.height = std::clamp(lines.empty() ? 1 : baseline + lines.back().descent, 1, kMaxSide);
    bmp.argb.assign(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height), 0);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = std::round((static_cast<float>(bmp.width) - lines[i].width) * settings.alignment);
        lay.runs(lines[i].span, [&](std::size_t a, std::size_t b) {
            TTF_Font* f = lay.fontOf(a);
            if (!f) return;
            const std::uint32_t c = lay.colorOf(a);
            const SDL_Color color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                                  static_cast<Uint8>(c >> 24)};
            const std::string s = lay.utf8(a, b);
            int w = 0, h = 0;
            TTF_SizeUTF8(f, s.c_str(), &w, &h);
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), color)) {
                SDL_LockSurface(surf);
                // A rendered run has its baseline one font ascent below its top, so subtracting
                // that lines up runs of different sizes: baseline 40 and ascent 24 start at row
                // 16.
                blendOver(bmp, surf, static_cast<int>(x), baselines[i] - TTF_FontAscent(f));
                SDL_UnlockSurface(surf);
                SDL_FreeSurface(surf);
            }
            // Advances by the measured width, as the first pass did, even if rendering the run
            // failed.
            x += static_cast<float>(w);
        });
    }
    return bmp;
}

}  // namespace engine
