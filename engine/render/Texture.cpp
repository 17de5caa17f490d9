/*
 * Notes, from the incoming pixels, which 16 by 16 tiles are fully opaque, and later answers
 * opacity questions from those notes without the pixels. Until the notes exist, the answer is
 * false.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

Texture::~Texture() {
    // The renderer frees its textures itself when it goes first.
    if (!alive_.expired()) SDL_DestroyTexture(handle_);
}

void Texture::findOpaqueTiles(const std::uint32_t* argb) {
    // Rounds up so a partial last tile counts: a width of 20 gives 35 / 16 = 2 tiles.
    tilesX_ = (width_ + kTile - 1) / kTile;
    const int tilesY = (height_ + kTile - 1) / kTile;
    std::vector<std::uint32_t> tileAnd(static_cast<std::size_t>(tilesX_));
    opaqueTiles_.assign(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY), false);
    for (int ty = 0; ty < tilesY; ++ty) {
        // All bits start set, and AND keeps an alpha of 0xFF only if each texel of the tile has
        // it.
        std::fill(tileAnd.begin(), tileAnd.end(), 0xFFFFFFFFu);
        for (int y = ty * kTile; y < std::min(height_, (ty + 1) * kTile); ++y) {
            const std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * width_;
            for (int tx = 0; tx < tilesX_; ++tx) {
                std::uint32_t all = tileAnd[static_cast<std::size_t>(tx)];
                for (int x = tx * kTile; x < std::min(width_, (tx + 1) * kTile); ++x) all &= row[x];
                tileAnd[static_cast<std::size_t>(tx)] = all;
            }
        }
        for (int tx = 0; tx < tilesX_; ++tx)
            opaqueTiles_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesX_) + static_cast<std::size_t>(tx)] =
                (tileAnd[static_cast<std::size_t>(tx)] >> 24) == 0xFF;
    }
}

bool Texture::opaqueWithin(int x0, int y0, int x1, int y1) const {
    // Parts outside the texture are cut off and not judged; a rectangle left empty gives false.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0 || opaqueTiles_.empty()) return false;
    // The far edge is exclusive: x1 = 16 gives 15 / 16 = 0, so the next tile is not consulted.
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
        for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx)
            if (!opaqueTiles_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesX_) + static_cast<std::size_t>(tx)])
                return false;
    return true;
}

}  // namespace engine
