#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {

class Painter;
class Sprite;

/// One SVG to rasterise at a size, and what came of it (an image, or the error).
struct RasterJob {
    std::shared_ptr<const std::string> svg;
    int width = 0, height = 0;
    PixelImage image;
    std::string error;
};

/// Where rasterizeJobs() hands on each finished job.
enum class FinishOn {
    AnyThread,      ///< on the thread that made its last piece, as soon as it is made
    CallingThread,  ///< on the calling thread, between pieces it makes itself
};

/// Rasterises every job on up to eight threads; large pictures are shared out in bands of
/// rows. Needs no renderer, so it runs on any thread. `finished`, when given, is called with
/// each job's index once that job is done (image or error), while others may still be in the
/// making: it may change that job only.
void rasterizeJobs(std::vector<RasterJob>& jobs, const std::function<void(std::size_t)>& finished = {},
                   FinishOn where = FinishOn::AnyThread);

/// The SVG sprites one frame found missing at the sizes it draws them, rasterised together
/// on every core before the frame is drawn for real: the first frame of a screen waits for
/// its slowest picture instead of the sum of them all.
class RasterBatch {
public:
    /// Adds a sprite at a size step, once; the sprite must live until run() returns.
    void request(const Sprite& sprite, int step, int width, int height);
    bool empty() const { return jobs_.empty(); }
    std::size_t size() const { return jobs_.size(); }
    /// Rasterises every request and hands the textures to their sprites, each as soon as it
    /// is made; the batch is empty after.
    void run(Painter& painter);
    /// Run in two halves, for a renderer that does not exist yet. The first needs no renderer,
    /// so it may run on another thread while nothing else touches the batch or its sprites.
    void rasterize();
    /// The second half: the pictures become `painter`'s textures of their sprites; the batch
    /// is empty after.
    void adopt(Painter& painter);

private:
    void clear();

    std::vector<const Sprite*> sprites_;
    std::vector<int> steps_;
    std::vector<RasterJob> jobs_;
};

}  // namespace engine
