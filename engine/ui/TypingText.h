#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A rich text as a typing effect shows it, a little more each step.
///
/// It counts what the reader sees: rich-text tags (those `RichText` reads) take no
/// step and are never shown half-typed, and the visible characters are grouped into
/// grapheme clusters, so a Thai vowel or tone mark, a combining accent or an emoji
/// sequence appears together with its base character.
class TypingText {
public:
    TypingText() = default;
    explicit TypingText(std::string_view utf8);

    /// The number of steps until the whole text shows.
    int clusterCount() const { return static_cast<int>(clusterStarts_.size()); }
    /// The text with its first `n` clusters visible (clamped to 0..clusterCount()). Every
    /// tag before the cut stays where it is and the tags after it follow, with no text
    /// between them, so each style opened is also closed.
    std::string prefix(int n) const;

private:
    std::u32string source_;
    /// For every character of `source_`, whether it is shown (not part of a tag).
    std::vector<bool> visible_;
    /// Index into `source_` of the first character of every cluster.
    std::vector<std::size_t> clusterStarts_;
};

}  // namespace engine
