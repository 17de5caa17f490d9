#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Text split into characters, each with its style, after the rich-text tags are read.
///
/// Tags: <color=#RRGGBB> or <color=#RRGGBBAA> (or a few names: red, green, blue,
/// white, black, yellow, orange), <b>, <size=N> (canvas units); each closed by its
/// </...> tag, nested freely. Anything else that looks like a tag stays text.
struct RichText {
    struct Style {
        Color color;
        bool bold = false;
        float size = 16;
        bool operator==(const Style&) const = default;
    };

    std::u32string chars;
    /// Index into `styles` for every character.
    std::vector<int> styleOf;
    /// For every character, its index among the decoded characters of the source text.
    std::vector<std::size_t> sourceOf;
    std::vector<Style> styles;

    static RichText parse(std::string_view utf8, Style base, bool withTags = true);
    static std::u32string decodeUtf8(std::string_view utf8);
    static std::string encodeUtf8(std::u32string_view text);
};

}  // namespace engine
