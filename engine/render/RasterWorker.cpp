/*
 * Rasterises SVG sprites ahead of need on a background thread and keeps the results packed until a
 * caller takes them. A picture's key moves from queued_ to making_ to ready_, all guarded by
 * mutex_, which is released while pictures are made or unpacked. work_ wakes the thread when there
 * is something to make or it must stop; done_ wakes callers after each batch and when the thread
 * ends. Finished pictures are held up to a byte limit, so one that was requested may be gone by
 * the time it is asked for.
 */
#include "engine/render/RasterWorker.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the loop cannot miss it between testing its condition and going
        // to sleep. A batch already being made is finished before the wait below returns; what is
        // still queued is dropped.
        stop_ = true;
    }
    work_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
}

// The caller must hold mutex_. Finished pictures count as known too, so none is made twice while
// it waits to be taken.
bool RasterWorker::knownLocked(const Key& key) const {
    auto same = [&key](const Entry& e) { return e.key == key; };
    return std::any_of(queued_.begin(), queued_.end(), same) ||
           std::any_of(ready_.begin(), ready_.end(), [&key](const Ready& r) { return r.key == key; }) ||
           std::find(making_.begin(), making_.end(), key) != making_.end();
}

void RasterWorker::request(const Sprite& sprite, int step, int width, int height) {
    if (!sprite.isSvg()) return;
    const Key key{sprite.serial(), step};
    {
        std::lock_guard lock(mutex_);
        if (knownLocked(key)) return;
        // The size only serves to budget batches, at four bytes a pixel: 512 by 512 counts as 1
        // MiB. Without a size from the SVG, the requested one is used.
        const auto size = image_codec::svgRasterSize(sprite.svg(), width, height);
        const std::size_t pixels = size ? static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second)
                                        : static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        queued_.push_back({key, {sprite.svgText(), width, height, {}, {}}, pixels * sizeof(std::uint32_t)});
        // The thread starts with the first request, and waits for mutex_ until this block ends.
        if (!thread_) {
            // An SDL thread, so that what SDL keeps per thread (its error text) goes with it.
            thread_ = SDL_CreateThread(&RasterWorker::run, "raster worker", this);
            if (!thread_) {
                // Without a thread the sprite is rasterised by the frame that needs it.
                Log::warning(std::string("cannot start the raster worker: ") + SDL_GetError());
                // The lock has been held since the push, so the last entry is still this one. The
                // next request tries to start the thread again.
                queued_.pop_back();
                return;
            }
        }
    }
    work_.notify_one();
}

// Hands a finished picture over once, removing it from ready_. Nothing comes back if it was never
// requested, was dropped for space, or is still pending and `wait` is false.
std::optional<RasterJob> RasterWorker::take(const Sprite& sprite, int step, bool wait) {
    const Key key{sprite.serial(), step};
    std::unique_lock lock(mutex_);
    auto pending = [&] {
        return std::any_of(queued_.begin(), queued_.end(), [&key](const Entry& e) { return e.key == key; }) ||
               std::find(making_.begin(), making_.end(), key) != making_.end();
    };
    if (wait) done_.wait(lock, [&] { return !pending(); });
    auto it = std::find_if(ready_.begin(), ready_.end(), [&key](const Ready& r) { return r.key == key; });
    if (it == ready_.end()) return std::nullopt;
    Ready ready = std::move(*it);
    readyBytes_ -= ready.image.bytes();
    ready_.erase(it);
    // Unpacking needs only the local copy, so the worker and other callers can go on meanwhile.
    lock.unlock();
    RasterJob job{sprite.svgText(), ready.image.width(), ready.image.height(), {}, std::move(ready.error)};
    if (auto image = ready.image.unpack())
        job.image = std::move(*image);
    else if (job.error.empty())
        job.error = "its finished picture could not be unpacked";
    return job;
}

// Finished pictures nobody has taken do not count as work.
bool RasterWorker::idle() const {
    std::lock_guard lock(mutex_);
    return queued_.empty() && making_.empty();
}

void RasterWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty() && making_.empty(); });
}

std::size_t RasterWorker::readyBytes() const {
    std::lock_guard lock(mutex_);
    return readyBytes_;
}

int RasterWorker::run(void* self) {
    static_cast<RasterWorker*>(self)->loop();
    return 0;
}

void RasterWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        if (stop_) break;
        // What is queued goes out in batches shared over the cores, each of at most a few
        // megabytes of pixels (or one picture), since a batch holds its pictures while it makes them.
        std::vector<RasterJob> jobs;
        std::size_t pixelBytes = 0;
        // The first picture is taken whatever its size, or one larger than the limit would stay
        // queued forever.
        while (!queued_.empty() && (jobs.empty() || pixelBytes + queued_.front().pixelBytes <= kMaxBatchBytes)) {
            pixelBytes += queued_.front().pixelBytes;
            // making_ and jobs grow in step, so making_[i] is the key of jobs[i] when the results
            // are stored.
            making_.push_back(queued_.front().key);
            jobs.push_back(std::move(queued_.front().job));
            queued_.pop_front();
        }
        lock.unlock();
        // Each picture is packed as soon as it is made.
        std::vector<PackedImage> packed(jobs.size());
        // The callback may run on several threads at once; each call touches only its own index,
        // and `packed` has its full size beforehand, so nothing is reallocated under them.
        rasterizeJobs(jobs, [&](std::size_t i) {
            packed[i] = PackedImage(jobs[i].image);
            jobs[i].image = {};
        });
        lock.lock();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            readyBytes_ += packed[i].bytes();
            ready_.push_back({making_[i], std::move(packed[i]), std::move(jobs[i].error)});
        }
        making_.clear();
        // The oldest pictures go first, and the newest stays even if it exceeds the limit alone. A
        // dropped key is no longer known, so it can be requested again.
        while (readyBytes_ > kMaxReadyBytes && ready_.size() > 1) {
            readyBytes_ -= ready_.front().image.bytes();
            ready_.pop_front();
        }
        // Results were stored and making_ cleared under one hold of the lock, so a woken take
        // finds its picture unless it was dropped just above.
        done_.notify_all();
    }
    // Anyone still waiting learns that nothing more comes.
    queued_.clear();
    making_.clear();
    done_.notify_all();
}

}  // namespace engine
