#include "engine/render/RasterBatch.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/render/Sprite.h"

namespace engine {

void RasterBatch::request(const Sprite& sprite, int step, int width, int height) {
    for (const Job& j : jobs_)
        if (j.sprite == &sprite && j.step == step) return;
    jobs_.push_back({&sprite, step, width, height, {}, {}});
}

void RasterBatch::run(Painter& painter) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs_.size(); i = next++) {
            Job& j = jobs_[i];
            try {
                j.image = image_codec::rasterizeSvg(j.sprite->svg(), j.width, j.height);
            } catch (const std::exception& e) {
                j.error = e.what();
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(jobs_.size(), cores) - 1;
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    threads.clear();  // joins
    // Textures belong to the renderer's thread.
    for (Job& j : jobs_) j.sprite->adopt(painter, j.step, j.image, j.error);
    jobs_.clear();
}

}  // namespace engine
