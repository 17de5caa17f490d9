#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Straight-alpha pixels 0xAARRGGBB, row by row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

/// Decoding and encoding of the image files sprites and screenshots use. None of it
/// needs a renderer, so resources load in tests without a display.
namespace image_codec {

/// The most pixels one rasterised SVG or decoded picture may have (4096 x 4096).
constexpr long long kMaxRasterPixels = 4096LL * 4096LL;

/// The width and height of an SVG's root element in reference pixels, when both are
/// given, or else the size of its viewBox.
std::optional<Vec2> svgSize(std::string_view svg);
/// Rasterises an SVG into at most `width` x `height` pixels, keeping its aspect.
/// Throws std::runtime_error when it cannot be read or the size is 0 or above kMaxRasterPixels.
PixelImage rasterizeSvg(const std::string& svg, int width, int height);
/// The size rasterizeSvg(svg, width, height) makes, when the root element gives the SVG's size.
std::optional<std::pair<int, int>> svgRasterSize(std::string_view svg, int width, int height);
/// Rasterises rows `firstRow` .. `firstRow + rows` of what rasterizeSvg(svg, width, height)
/// makes, so that parts of one large picture can be made at the same time; the image has
/// the whole picture's width. Nothing when the root element has no plain width, height and
/// viewBox (then only the whole can be made). Throws std::runtime_error like rasterizeSvg.
std::optional<PixelImage> rasterizeSvgRows(const std::string& svg, int width, int height, int firstRow, int rows);
/// The same rows written straight into the whole picture `into` (rasterizeSvg's size), rows
/// `firstRow` .. `firstRow + rows`, with no band image in between; false when only the whole
/// can be made. Throws std::runtime_error like rasterizeSvg.
bool rasterizeSvgRowsInto(const std::string& svg, int width, int height, int firstRow, int rows, PixelImage& into);
/// Decodes a PNG (or any format SDL_image reads). Throws std::runtime_error, also for a
/// PNG of more than kMaxRasterPixels.
PixelImage decodeFile(const std::filesystem::path& file);
/// Decodes the bytes of a PNG file (nothing else) of at most `maxPixels` pixels (and never
/// above kMaxRasterPixels); `name` names it in errors. Throws std::runtime_error.
PixelImage decodePng(const std::string& bytes, const std::string& name, long long maxPixels = kMaxRasterPixels);
/// The picture as the bytes of a PNG file. Throws std::runtime_error.
std::string encodePng(const PixelImage& img);
/// Writes the picture as a PNG; throws std::runtime_error naming the file and the reason.
void savePng(const PixelImage& img, const std::filesystem::path& file);

}  // namespace image_codec
}  // namespace engine
