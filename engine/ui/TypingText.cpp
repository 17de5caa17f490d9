#include "engine/ui/TypingText.h"

#include <algorithm>
#include <cstdint>
#include <unigbrk.h>

#include "engine/ui/RichText.h"

namespace engine {

TypingText::TypingText(std::string_view utf8) {
    const RichText rt = RichText::parse(utf8, RichText::Style{});
    source_ = RichText::decodeUtf8(utf8);
    visible_.assign(source_.size(), false);
    for (std::size_t i : rt.sourceOf) visible_[i] = true;
    if (rt.chars.empty()) return;
    // Clusters are found on the visible characters alone, so a tag between a letter and
    // its mark does not split them.
    std::vector<char> breaks(rt.chars.size());
    u32_grapheme_breaks(reinterpret_cast<const std::uint32_t*>(rt.chars.data()), rt.chars.size(), breaks.data());
    for (std::size_t i = 0; i < rt.chars.size(); ++i)
        if (i == 0 || breaks[i]) clusterStarts_.push_back(rt.sourceOf[i]);
}

std::string TypingText::prefix(int n) const {
    const int count = clusterCount();
    if (n >= count) return RichText::encodeUtf8(source_);
    const std::size_t cut = clusterStarts_[static_cast<std::size_t>(std::max(n, 0))];
    std::u32string out = source_.substr(0, cut);
    for (std::size_t i = cut; i < source_.size(); ++i)
        if (!visible_[i]) out.push_back(source_[i]);
    return RichText::encodeUtf8(out);
}

}  // namespace engine
