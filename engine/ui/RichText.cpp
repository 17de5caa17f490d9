/*
 * Turns marked-up UTF-8 into parallel arrays: for each shown character its code point, the index
 * of its style and its place in the decoded source. parse() decodes the input first, then walks
 * it, letting known tags change the open styles and keeping everything else as text. Bold, colour
 * and size are tracked apart, so their tags need not nest properly.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

std::optional<Color> parseColor(std::string_view v) {
    // The length check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    static constexpr Named names[] = {{"red", 0xFF0000},   {"green", 0x008000}, {"blue", 0x0000FF},
                                      {"white", 0xFFFFFF}, {"black", 0x000000}, {"yellow", 0xFFFF00},
                                      {"orange", 0xFFA500}};
    for (const auto& n : names)
        if (v == n.name) return Color::hex(n.rgb);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    // Both ends must match, so "#12345G", where parsing stops at the G, is refused.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (v.size() == 7) return Color::hex(value);
    // The last two digits are alpha: "#FF800080" gives rgb 0xFF8000 and alpha 128 / 255, about
    // 0.5.
    return Color::hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

std::optional<float> parseSize(std::string_view v) {
    float f = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value must be a number above zero; "24px" stops at the p and is refused, which
    // leaves its tag as text.
    if (ec != std::errc() || end != v.data() + v.size() || f <= 0) return std::nullopt;
    return f;
}

}  // namespace

std::u32string RichText::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte. For C3 A9 the length is 2, and 3 << 6 | 0x29 gives
        // U+00E9.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb >> 6) != 0x2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping just one byte lets decoding pick up again at the next valid lead byte, even
            // inside the broken sequence.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string RichText::encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

RichText RichText::parse(std::string_view utf8, Style base, bool withTags) {
    RichText rt;
    const std::u32string in = decodeUtf8(utf8);
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
    auto current = [&] {
        Style s = base;
        // The innermost open tag wins, and closing it brings back the one around it. Bold only
        // adds up, so no tag can turn off a bold base style.
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || boldDepth > 0;
        return s;
    };
    // Equal styles share one entry, so characters of the same look have the same index even when
    // other styles lie between them.
    auto styleIndex = [&](const Style& s) {
        for (std::size_t i = 0; i < rt.styles.size(); ++i)
            if (rt.styles[i] == s) return static_cast<int>(i);
        rt.styles.push_back(s);
        return static_cast<int>(rt.styles.size() - 1);
    };
    // Reads one tag; false when it is none we know, so it stays text.
    auto tag = [&](std::string_view t) {
        if (t == "b") {
            ++boldDepth;
            return true;
        }
        // A closing tag with nothing open to close matches no case and is shown as text.
        if (t == "/b" && boldDepth > 0) {
            --boldDepth;
            return true;
        }
        if (t == "/color" && !colors.empty()) {
            colors.pop_back();
            return true;
        }
        if (t == "/size" && !sizes.empty()) {
            sizes.pop_back();
            return true;
        }
        if (t.starts_with("color="))
            if (auto c = parseColor(t.substr(6))) {
                colors.push_back(*c);
                return true;
            }
        if (t.starts_with("size="))
            if (auto v = parseSize(t.substr(5))) {
                sizes.push_back(*v);
                return true;
            }
        return false;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (withTags && in[i] == U'<') {
            const std::size_t close = in.find(U'>', i + 1);
            // The closing bracket must be within 64 characters, so a plain "<" with a distant ">"
            // stays text.
            if (close != std::u32string::npos && close - i <= 64) {
                const std::string inner = encodeUtf8(std::u32string_view(in).substr(i + 1, close - i - 1));
                if (tag(inner)) {
                    // The loop's own increment then steps past the closing bracket.
                    i = close;
                    continue;
                }
            }
        }
        // After a failed tag only the "<" itself is output, so what follows is scanned afresh:
        // "<<b>" shows one "<" and then turns bold on.
        rt.chars.push_back(in[i]);
        rt.styleOf.push_back(styleIndex(current()));
        // Positions count decoded characters, tags included, not bytes: in "<b>A" the A has source
        // position 3.
        rt.sourceOf.push_back(i);
    }
    return rt;
}

}  // namespace engine
