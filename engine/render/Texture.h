#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace engine {

/// Pixels living on the display's renderer, made by a Painter (always owned by a
/// shared_ptr). A texture outlives its renderer harmlessly: it then lets go of nothing
/// and draws nowhere.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The painter that made it (textures belong to one renderer).
    std::uint64_t device() const { return device_; }
    /// Tells textures apart for the life of the process, also when one reuses another's memory.
    std::uint64_t serial() const { return serial_; }
    /// Whether every texel of the rectangle [x0, x1) x [y0, y1) is opaque (found in tiles
    /// when the pixels came in; a tile with one see-through texel counts as see-through).
    bool opaqueWithin(int x0, int y0, int x1, int y1) const;

private:
    friend class Painter;
    Texture(SDL_Texture* t, int w, int h, std::uint64_t device, std::uint64_t serial, std::weak_ptr<void> alive)
        : handle_(t), width_(w), height_(h), device_(device), serial_(serial), alive_(std::move(alive)) {}

    /// Marks the tiles of `argb` (straight alpha, `width_` per row) whose texels are all opaque.
    void findOpaqueTiles(const std::uint32_t* argb);

    static constexpr int kTile = 16;
    SDL_Texture* handle_;
    int width_, height_;
    int tilesX_ = 0;
    std::vector<bool> opaqueTiles_;  ///< row by row, tilesX_ per row
    std::uint64_t device_;
    std::uint64_t serial_;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
