#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {

class Painter;
class Sprite;

/// The SVG sprites one frame found missing at the sizes it draws them, rasterised together
/// on every core before the frame is drawn for real: the first frame of a screen waits for
/// its slowest picture instead of the sum of them all.
class RasterBatch {
public:
    /// Adds a sprite at a size step, once; the sprite must live until run() returns.
    void request(const Sprite& sprite, int step, int width, int height);
    bool empty() const { return jobs_.empty(); }
    std::size_t size() const { return jobs_.size(); }
    /// Rasterises every request and hands the textures to their sprites; the batch is empty after.
    void run(Painter& painter);

private:
    struct Job {
        const Sprite* sprite;
        int step, width, height;
        PixelImage image;
        std::string error;
    };
    std::vector<Job> jobs_;
};

}  // namespace engine
