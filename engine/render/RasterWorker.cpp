#include "engine/render/RasterWorker.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
std::size_t bytesOf(const RasterJob& job) { return job.image.argb.size() * sizeof(std::uint32_t); }
}  // namespace

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
}

bool RasterWorker::knownLocked(const Key& key) const {
    auto same = [&key](const Entry& e) { return e.key == key; };
    return std::any_of(queued_.begin(), queued_.end(), same) || std::any_of(ready_.begin(), ready_.end(), same) ||
           std::find(making_.begin(), making_.end(), key) != making_.end();
}

void RasterWorker::request(const Sprite& sprite, int step, int width, int height) {
    if (!sprite.isSvg()) return;
    const Key key{sprite.serial(), step};
    {
        std::lock_guard lock(mutex_);
        if (knownLocked(key)) return;
        queued_.push_back({key, {sprite.svgText(), width, height, {}, {}}});
        if (!thread_) {
            // An SDL thread, so that what SDL keeps per thread (its error text) goes with it.
            thread_ = SDL_CreateThread(&RasterWorker::run, "raster worker", this);
            if (!thread_) {
                // Without a thread the sprite is rasterised by the frame that needs it.
                Log::warning(std::string("cannot start the raster worker: ") + SDL_GetError());
                queued_.pop_back();
                return;
            }
        }
    }
    work_.notify_one();
}

std::optional<RasterJob> RasterWorker::take(const Sprite& sprite, int step, bool wait) {
    const Key key{sprite.serial(), step};
    std::unique_lock lock(mutex_);
    auto pending = [&] {
        return std::any_of(queued_.begin(), queued_.end(), [&key](const Entry& e) { return e.key == key; }) ||
               std::find(making_.begin(), making_.end(), key) != making_.end();
    };
    if (wait) done_.wait(lock, [&] { return !pending(); });
    auto it = std::find_if(ready_.begin(), ready_.end(), [&key](const Entry& e) { return e.key == key; });
    if (it == ready_.end()) return std::nullopt;
    RasterJob job = std::move(it->job);
    readyBytes_ -= bytesOf(job);
    ready_.erase(it);
    return job;
}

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
        // Everything queued so far goes out as one batch, shared over the cores.
        std::vector<RasterJob> jobs;
        for (Entry& e : queued_) {
            making_.push_back(e.key);
            jobs.push_back(std::move(e.job));
        }
        queued_.clear();
        lock.unlock();
        rasterizeJobs(jobs);
        lock.lock();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            readyBytes_ += bytesOf(jobs[i]);
            ready_.push_back({making_[i], std::move(jobs[i])});
        }
        making_.clear();
        while (readyBytes_ > kMaxReadyBytes && ready_.size() > 1) {
            readyBytes_ -= bytesOf(ready_.front().job);
            ready_.pop_front();
        }
        done_.notify_all();
    }
    // Anyone still waiting learns that nothing more comes.
    queued_.clear();
    making_.clear();
    done_.notify_all();
}

}  // namespace engine
