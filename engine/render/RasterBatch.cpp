#include "engine/render/RasterBatch.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
    clear();
}

void RasterBatch::run(Painter& painter) {
    // Textures belong to the renderer's thread: each picture becomes one as soon as it is made,
    // while the others are still being made, and goes then, so the batch never holds two copies
    // of all its pixels.
    rasterizeJobs(jobs_, [this, &painter](std::size_t i) {
        sprites_[i]->adopt(painter, steps_[i], jobs_[i].image, jobs_[i].error);
        jobs_[i].image = {};
    }, FinishOn::CallingThread);
    clear();
}

void RasterBatch::clear() {
    jobs_.clear();
    sprites_.clear();
    steps_.clear();
}

void rasterizeJobs(std::vector<RasterJob>& jobs, const std::function<void(std::size_t)>& finished, FinishOn where) {
    if (jobs.empty()) return;
    // A piece is a whole picture (rows < 0) or a band of one.
    struct Piece {
        std::size_t job;
        int firstRow = 0, rows = -1;
        bool whole = false;  ///< the band could not be made on its own
        std::string error;
    };
    std::vector<Piece> pieces;
    std::vector<std::size_t> firstPiece(jobs.size() + 1);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        RasterJob& j = jobs[i];
        firstPiece[i] = pieces.size();
        const auto size = image_codec::svgRasterSize(*j.svg, j.width, j.height);
        if (!size || static_cast<long>(size->first) * size->second <= kBandedPixels) {
            pieces.push_back({i, 0, -1, false, {}});
            continue;
        }
        j.image = {size->first, size->second,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second))};
        for (int y = 0; y < size->second; y += kBandRows) pieces.push_back({i, y, std::min(kBandRows, size->second - y), false, {}});
    }
    firstPiece[jobs.size()] = pieces.size();
    // Pieces of each job still to be made: whoever makes the last one completes the job.
    const std::unique_ptr<std::atomic<std::size_t>[]> left(new std::atomic<std::size_t>[jobs.size()]);
    for (std::size_t i = 0; i < jobs.size(); ++i) left[i] = firstPiece[i + 1] - firstPiece[i];
    // Jobs complete on the calling thread wait here for it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::size_t> completed;
    auto complete = [&](std::size_t i) {
        RasterJob& j = jobs[i];
        for (std::size_t n = firstPiece[i]; n < firstPiece[i + 1]; ++n)
            if (!pieces[n].error.empty() && j.error.empty()) j.error = pieces[n].error;
        if (pieces[firstPiece[i]].whole && j.error.empty()) {
            try {
                j.image = image_codec::rasterizeSvg(*j.svg, j.width, j.height);
            } catch (const std::exception& e) {
                j.error = e.what();
            }
        }
        if (!finished) return;
        if (where == FinishOn::AnyThread) return finished(i);
        {
            std::lock_guard lock(mutex);
            completed.push_back(i);
        }
        changed.notify_one();
    };
    std::atomic<std::size_t> next{0};
    // Makes one piece; false when none is left.
    auto makePiece = [&] {
        const std::size_t n = next++;
        if (n >= pieces.size()) return false;
        Piece& p = pieces[n];
        RasterJob& j = jobs[p.job];
        try {
            if (p.rows < 0) {
                j.image = image_codec::rasterizeSvg(*j.svg, j.width, j.height);
            } else {
                // Bands of one picture write rows of their own.
                p.whole = !image_codec::rasterizeSvgRowsInto(*j.svg, j.width, j.height, p.firstRow, p.rows, j.image);
            }
        } catch (const std::exception& e) {
            p.error = e.what();
        }
        if (--left[p.job] == 0) complete(p.job);
        return true;
    };
    auto work = [&] {
        while (makePiece()) {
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
    if (where == FinishOn::CallingThread && finished) {
        // Between pieces of its own, this thread hands on what the others completed.
        std::size_t handed = 0;
        std::unique_lock lock(mutex);
        while (handed < jobs.size()) {
            if (!completed.empty()) {
                const std::size_t i = completed.back();
                completed.pop_back();
                lock.unlock();
                finished(i);
                ++handed;
            } else if (next < pieces.size()) {
                lock.unlock();
                makePiece();
            } else {
                changed.wait(lock, [&] { return !completed.empty(); });
                continue;
            }
            lock.lock();
        }
    } else {
        work();
    }
    for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
    // The threads' scratch memory goes back to the system instead of waiting in their heaps.
    malloc_trim(0);
}

}  // namespace engine
