#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/PackedImage.h"
#include "engine/render/RasterBatch.h"

struct SDL_Thread;

namespace engine {

class Sprite;

/// Rasterises SVG sprites on a thread of its own, so that no frame waits for them: while
/// the screen is covered (a scene loading behind the clouds) the sprites a frame misses are
/// asked of it and drawn once they are ready. The thread starts with the first request.
///
/// Finished pictures wait, compressed, to be taken by their sprite's next drawing; what waits
/// is bounded (kMaxReadyBytes, the oldest dropped first), so pictures nobody takes cannot pile up.
class RasterWorker {
public:
    static constexpr std::size_t kMaxReadyBytes = std::size_t{32} << 20;
    /// Pixels made at the same time, at most (unless one picture is larger).
    static constexpr std::size_t kMaxBatchBytes = std::size_t{2} << 20;

    RasterWorker() = default;
    /// Waits for the pictures being made, drops the rest.
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    /// Queues the sprite's size step (`width` x `height` pixels), unless it is queued, being
    /// made or finished already.
    void request(const Sprite& sprite, int step, int width, int height);
    /// The finished picture of the sprite's size step, handed over once. With `wait`, a step
    /// still queued or being made is waited for; otherwise nothing is answered for it yet.
    std::optional<RasterJob> take(const Sprite& sprite, int step, bool wait);
    /// Nothing queued or being made.
    bool idle() const;
    /// Waits until idle.
    void waitIdle();
    /// Bytes held for the finished pictures not taken yet (compressed: far fewer than their pixels).
    std::size_t readyBytes() const;

private:
    using Key = std::pair<std::uint64_t, int>;  // sprite serial, size step
    struct Entry {
        Key key;
        RasterJob job;
        std::size_t pixelBytes;  ///< of the picture it makes
    };
    struct Ready {
        Key key;
        PackedImage image;
        std::string error;
    };
    static int run(void* self);
    void loop();
    bool knownLocked(const Key& key) const;

    mutable std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<Entry> queued_;
    std::vector<Key> making_;
    std::deque<Ready> ready_;
    std::size_t readyBytes_ = 0;
    bool stop_ = false;
    SDL_Thread* thread_ = nullptr;
};

}  // namespace engine
