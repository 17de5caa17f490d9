#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Texture;

/// A text label drawn in its object's rectangle.
///
/// `fontSize` is in canvas units. The text wraps at the rectangle's width (words for
/// spaced scripts, characters for CJK and Thai) unless `wrap` is off; lines that do
/// not fit in its height overflow it. With `richText`, <color=#RRGGBB[AA]>, <b> and
/// <size=N> tags style parts of it; characters the font lacks come from a font that
/// has them. The text is rendered at the real pixel scale into a texture that is kept
/// until the text, its style or the scale changes; changing only the colour's alpha
/// (fading) keeps it too. Needs the app's FontLibrary (ctx.provide<FontLibrary>).
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string t) : text(std::move(t)) {}
    ~Text() override;

    std::string text;
    std::string font = "NotoSans";
    float fontSize = 16;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;

    /// The size of the text as last drawn, in canvas units.
    Vec2 renderedSize() const { return renderedSize_; }
    int renderedLineCount() const { return lines_; }

    void drawGraphic(const UiDraw& ui) override;
    std::string typeName() const override { return "Text"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    struct Key {
        std::string text, font;
        float fontSize = 0, wrapWidth = 0, lineSpacing = 0, pixelsPerUnit = 0;
        bool bold = false, richText = false;
        int alignment = 0;
        float r = 0, g = 0, b = 0;
        std::uint64_t device = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::shared_ptr<Texture> texture_;
    Vec2 pixels_{};
    Vec2 renderedSize_{};
    int lines_ = 0;
    bool warnedNoFonts_ = false;
};

}  // namespace engine
