#include "engine/render/RasterBatch.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Pictures larger than this are made in bands of rows, so that one large panel is shared
// out over the cores too.
constexpr long kBandedPixels = 256 * 256;
constexpr int kBandRows = 128;
// Each thread holds a picture (or a band of 128 rows) and the rasteriser's scratch at a time:
// more threads, more memory. Eight instead of four draw the title's first frame 15-20 ms
// sooner on a busy machine, for about 4.5 MB more at the peak.
constexpr unsigned kMaxThreads = 8;
}  // namespace

void RasterBatch::request(const Sprite& sprite, int step, int width, int height) {
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i] == &sprite && steps_[i] == step) return;
    sprites_.push_back(&sprite);
    steps_.push_back(step);
    jobs_.push_back({sprite.svgText(), width, height, {}, {}});
}

void RasterBatch::rasterize() { rasterizeJobs(jobs_); }

void RasterBatch::adopt(Painter& painter) {
    // Textures belong to the renderer's thread.
    for (std::size_t i = 0; i < jobs_.size(); ++i) sprites_[i]->adopt(painter, steps_[i], jobs_[i].image, jobs_[i].error);
    jobs_.clear();
    sprites_.clear();
    steps_.clear();
}

void rasterizeJobs(std::vector<RasterJob>& jobs) {
    // A piece is a whole picture (rows < 0) or a band of one.
    struct Piece {
        std::size_t job;
        int firstRow = 0, rows = -1;
        bool whole = false;  ///< the band could not be made on its own
        std::string error;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        RasterJob& j = jobs[i];
        const auto size = image_codec::svgRasterSize(*j.svg, j.width, j.height);
        if (!size || static_cast<long>(size->first) * size->second <= kBandedPixels) {
            pieces.push_back({i, 0, -1, false, {}});
            continue;
        }
        j.image = {size->first, size->second,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second))};
        for (int y = 0; y < size->second; y += kBandRows) pieces.push_back({i, y, std::min(kBandRows, size->second - y), false, {}});
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t n = next++; n < pieces.size(); n = next++) {
            Piece& p = pieces[n];
            RasterJob& j = jobs[p.job];
            try {
                if (p.rows < 0) {
                    j.image = image_codec::rasterizeSvg(*j.svg, j.width, j.height);
                } else if (auto band = image_codec::rasterizeSvgRows(*j.svg, j.width, j.height, p.firstRow, p.rows)) {
                    // Bands of one picture write rows of their own.
                    const int w = std::min(band->width, j.image.width);
                    for (int y = 0; y < p.rows; ++y)
                        std::memcpy(j.image.argb.data() + static_cast<std::size_t>(p.firstRow + y) * j.image.width,
                                    band->argb.data() + static_cast<std::size_t>(y) * band->width,
                                    static_cast<std::size_t>(w) * 4);
                } else {
                    p.whole = true;
                }
            } catch (const std::exception& e) {
                p.error = e.what();
            }
        }
    };
    const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    const std::size_t extraThreads = std::min(pieces.size(), cores) - 1;
    // SDL threads, so that what SDL keeps per thread (its error text) goes with them.
    std::vector<SDL_Thread*> threads;
    auto runWork = [](void* w) {
        (*static_cast<decltype(work)*>(w))();
        return 0;
    };
    for (std::size_t i = 0; i < extraThreads; ++i)
        if (SDL_Thread* t = SDL_CreateThread(runWork, "rasteriser", &work)) threads.push_back(t);
    work();
    for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
    // The threads' scratch memory goes back to the system instead of waiting in their heaps.
    malloc_trim(0);
    for (const Piece& p : pieces) {
        RasterJob& j = jobs[p.job];
        if (!p.error.empty() && j.error.empty()) j.error = p.error;
        if (p.whole && p.firstRow == 0 && j.error.empty()) {
            try {
                j.image = image_codec::rasterizeSvg(*j.svg, j.width, j.height);
            } catch (const std::exception& e) {
                j.error = e.what();
            }
        }
    }
}

}  // namespace engine
