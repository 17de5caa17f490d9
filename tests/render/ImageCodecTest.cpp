#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCodec.h"

using namespace engine;

namespace {
int channel(std::uint32_t px, int shift) { return static_cast<int>((px >> shift) & 0xFF); }
}  // namespace

// A large picture is made in bands of rows at the same time; put together, the bands are
// the picture made whole: shapes, strokes and gradients that cross a band's edge included.
// (The rasteriser can place a thin slanted line's edge a subsample apart in a band, so the
// picture has the thick strokes of the game's art.)
TEST(SvgBands, PutTogetherTheyAreThePictureMadeWhole) {
    const std::string picture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90" viewBox="-20 10 240 180">
      <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF8800"/>
      <stop offset="1" stop-color="#0044FF"/></linearGradient></defs>
      <rect x="-10" y="20" width="220" height="160" rx="30" fill="url(#g)" stroke="#5A3B22" stroke-width="9"/>
      <circle cx="100" cy="100" r="61" fill="#FFFFFF" opacity=".6"/>
      <path d="M0 150Q60 20 120 100T220 40" fill="none" stroke="#000000" stroke-width="12"/></svg>)svg";
    struct Case {
        int width, height, bandRows;
    } cases[] = {{360, 270, 64}, {360, 270, 7}, {250, 500, 50}, {701, 100, 33}};
    for (const Case& c : cases) {
        const PixelImage whole = image_codec::rasterizeSvg(picture, c.width, c.height);
        const auto size = image_codec::svgRasterSize(picture, c.width, c.height);
        ASSERT_TRUE(size);
        EXPECT_EQ(*size, (std::pair{whole.width, whole.height})) << "the size the whole picture is made at";
        int worst = 0;
        long off = 0;  // pixels more than a little off
        for (int y0 = 0; y0 < whole.height; y0 += c.bandRows) {
            const int rows = std::min(c.bandRows, whole.height - y0);
            const auto band = image_codec::rasterizeSvgRows(picture, c.width, c.height, y0, rows);
            ASSERT_TRUE(band);
            ASSERT_EQ(band->width, whole.width);
            ASSERT_EQ(band->height, rows);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < whole.width; ++x) {
                    const std::uint32_t a = whole.argb[static_cast<std::size_t>((y0 + y) * whole.width + x)];
                    const std::uint32_t b = band->argb[static_cast<std::size_t>(y * band->width + x)];
                    // Colour only counts where something can be seen.
                    const bool seen = channel(a, 24) > 8 || channel(b, 24) > 8;
                    int d = 0;
                    for (int shift : {0, 8, 16, 24})
                        if (shift == 24 || seen) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
                    worst = std::max(worst, d);
                    off += d > 8;
                }
        }
        // A band's first row can place an edge a hair apart (one of the rasteriser's
        // subsamples on a thin line); a band out of place would be off all along its edges.
        const long pixels = static_cast<long>(whole.width) * whole.height;
        EXPECT_LE(off * 2000, pixels) << c.width << " x " << c.height << " in bands of " << c.bandRows;
        EXPECT_LE(worst, 64) << c.width << " x " << c.height << " in bands of " << c.bandRows;
    }
}

TEST(SvgBands, OnlyPicturesWithAPlainSizeAndAnUnstretchedViewBoxAreBanded) {
    const char* whole_only[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 100"><rect width="9" height="9"/></svg>)",
        "not a picture",
    };
    for (const char* svg : whole_only) EXPECT_FALSE(image_codec::rasterizeSvgRows(svg, 200, 200, 0, 10)) << svg;
}
