#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

/// Draws textured quads onto the frame for everything the display shows. Positions
/// are frame pixels (origin top left, y down); colours multiply the texture and blend
/// over what is there. Consecutive quads of one texture go out as one batch.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Tells apart the renderers textures belong to; never reused within a process.
    std::uint64_t device() const { return device_; }

    /// A texture from straight-alpha pixels 0xAARRGGBB, `width` per row.
    std::shared_ptr<Texture> createTexture(int width, int height, const std::uint32_t* argb);
    /// One opaque white pixel, for untextured quads.
    const Texture& white() const { return *white_; }

    /// `pos` and `uv` (0..1, origin at the texture's top left) in the same corner order.
    void drawQuad(const Texture& texture, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color);
    /// An upright rectangle of the frame.
    void drawRect(const Texture& texture, Rect frame, Rect uv, Color color);
    /// Replaces the pixels of a frame rectangle (within the clip) with `color`.
    void fill(Rect frame, Color color);
    /// Limits drawing to a frame rectangle; none: the whole frame.
    void setClip(std::optional<Rect> frame);
    /// Hands the pending batch to the renderer.
    void flush();

    /// Batches sent since the last reset, for measurements.
    long batches() const { return batches_; }
    void resetCounters() { batches_ = 0; }

private:
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    SDL_Renderer* renderer_;
    std::uint64_t device_;
    std::shared_ptr<int> alive_;
    std::shared_ptr<Texture> white_;
    const Texture* batchTexture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    long batches_ = 0;
};

}  // namespace engine
