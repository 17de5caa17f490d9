/*
 * Draws a label as one textured quad and renders the text anew only when something in its `Key`
 * has changed. `drawGraphic` picks a pixel scale and compares the new key with the stored one; on
 * a difference it parses the tags, has TextRasterizer make a bitmap and uploads that as a texture.
 * The texture, its pixel size and the key are replaced together, so they describe the same
 * rendering. The quad is then placed in the rectangle by the alignment.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {
// Scales off 1 (a popup growing in) render at the next of these steps up, so a text
// is not rendered anew every frame of the animation.
float scaleStep(float s) {
    if (std::abs(s - 1) < 1e-3f || s <= 0) return 1;
    // Four steps per doubling: 0.6 gives log2 of about -0.74, times 4 is -2.95, rounded up -2, so
    // the result is 2^-0.5, about 0.71. The small subtraction keeps a scale already on a step,
    // such as 0.5, from moving up to the next.
    return std::exp2(std::ceil(std::log2(s) * 4 - 1e-3f) / 4);
}
}  // namespace

Text::~Text() = default;

void Text::drawGraphic(const UiDraw& ui) {
    const RectLayout* layout = rectLayout();
    if (!layout || text.empty() || drawColor().a <= 0 || ui.painter.probing()) return;
    FontLibrary* fonts = context().service<FontLibrary>();
    if (!fonts) {
        if (!warnedNoFonts_) Log::warning("text '" + gameObject()->name() + "' has no font library to draw with");
        warnedNoFonts_ = true;
        return;
    }
    const Rect r = layout->rect();
    const float full = std::max(ui.toFrame.scaleX(), ui.toFrame.scaleY());
    if (full <= 0) return;
    const float ppu = ui.canvasScale * scaleStep(full / ui.canvasScale);

    // The wrap width is 0 with wrapping off, so resizing the rectangle then costs no new
    // rendering. Alpha is left out because it is applied when the quad is drawn.
    Key key{text, font, fontSize, wrap ? r.w * ppu : 0.0f, lineSpacing, ppu, bold, richText,
            static_cast<int>(alignment), color.r, color.g, color.b, ui.painter.device()};
    if (!(key == key_) || !texture_) {
        const RichText::Style base{{color.r, color.g, color.b, 1}, bold, fontSize};
        const RichText styled = RichText::parse(text, base, richText);
        TextRasterizer::Settings s;
        s.face = fonts->faceFor(font);
        s.pixelsPerUnit = ppu;
        s.wrapWidth = key.wrapWidth;
        s.lineSpacing = lineSpacing;
        s.alignment = horizontalFraction(alignment);
        s.baseSize = fontSize;
        s.baseBold = bold;
        const TextBitmap bmp = TextRasterizer::render(*fonts, styled, s);
        texture_ = ui.painter.createTexture(bmp.width, bmp.height, bmp.argb.data());
        pixels_ = {static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
        lines_ = bmp.lineCount;
        key_ = std::move(key);
    }
    const float w = pixels_.x / ppu, h = pixels_.y / ppu;
    renderedSize_ = {w, h};
    float x = r.x + (r.w - w) * horizontalFraction(alignment);
    float y = r.y + (r.h - h) * verticalFraction(alignment);
    Vec2 topLeft = ui.toFrame.apply({x, y + h});
    // One bitmap pixel covers one frame pixel only when the scale was not moved to a step;
    // otherwise the quad is stretched below.
    if (ui.toFrame.axisAligned() && std::abs(full - ppu) < 1e-3f) {
        // Glyphs on whole pixels stay as sharp as they were rendered.
        const Vec2 snapped{std::round(topLeft.x), std::round(topLeft.y)};
        topLeft = snapped;
        // Corners run bottom left, bottom right, top right, top left; frame y grows downwards
        // here, so the bottom edge adds the height.
        const Vec2 pos[4] = {{snapped.x, snapped.y + pixels_.y}, {snapped.x + pixels_.x, snapped.y + pixels_.y},
                             {snapped.x + pixels_.x, snapped.y}, {snapped.x, snapped.y}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        ui.painter.drawQuad(*texture_, pos, uv, {tint.r, tint.g, tint.b, color.a * tint.a});
        return;
    }
    const Vec2 pos[4] = {ui.toFrame.apply({x, y}), ui.toFrame.apply({x + w, y}), ui.toFrame.apply({x + w, y + h}), topLeft};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ui.painter.drawQuad(*texture_, pos, uv, {tint.r, tint.g, tint.b, color.a * tint.a});
}

void Text::dumpFields(nlohmann::json& out) const {
    Graphic::dumpFields(out);
    out["text"] = text;
    out["font"] = font;
    out["fontSize"] = fontSize;
    if (bold) out["bold"] = true;
    out["alignment"] = textAnchorName(alignment);
}

}  // namespace engine
