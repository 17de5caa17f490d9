#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class RasterBatch;
class RasterWorker;

/// Draws textured quads onto the frame for everything the display shows. Positions
/// are frame pixels (origin top left, y down); colours multiply the texture and blend
/// over what is there. Consecutive quads of one texture go out as one batch.
///
/// Between beginFrame and endFrame nothing reaches the renderer: the frame is kept as a
/// list of batches, fills and clips, and endFrame says whether it differs from the last
/// frame kept that way; replay then sends it (or the display keeps its last frame).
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

    /// Starts keeping a frame instead of drawing it.
    void beginFrame();
    /// Stops keeping the frame; true when it differs from the previous one kept.
    bool endFrame();
    /// A rectangle of frame pixels.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        long pixels() const { return static_cast<long>(w) * h; }
        /// The part of this area inside `o` (empty: no pixels).
        Area within(const Area& o) const;
    };
    /// Where the frame kept last differs from the one kept before it: the places of what
    /// moved, changed or came and went, old and new. None when the two frames cannot be
    /// compared draw by draw (the drawing order or the clips changed): then all of it.
    const std::optional<std::vector<Area>>& changedAreas() const { return changed_; }
    /// Sends the frame kept last to the renderer.
    void replay();
    /// Sends only what falls into `areas` of the frame kept last, over a target that holds
    /// the frame kept before it: only those pixels are drawn again.
    void replay(const std::vector<Area>& areas);

    /// While set, sprites ask `batch` for the sizes they have not rasterised yet (see Sprite::texture).
    void setRasterBatch(RasterBatch* batch) { rasterBatch_ = batch; }
    RasterBatch* rasterBatch() const { return rasterBatch_; }
    /// Pictures made on another thread (see Sprite::texture); with `late`, sprites are
    /// drawn only once their picture is ready instead of the frame waiting for it.
    void setRasterWorker(RasterWorker* worker, bool late) {
        rasterWorker_ = worker;
        rasterLate_ = late;
    }
    RasterWorker* rasterWorker() const { return rasterWorker_; }
    bool rasterLate() const { return rasterLate_; }

    /// Batches sent since the last reset, for measurements.
    long batches() const { return batches_; }
    void resetCounters() { batches_ = 0; }

private:
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    /// One step of a kept frame. Batches refer to their vertices and indices by range.
    struct Command {
        enum class Kind : std::uint8_t { Batch, Fill, Clip, NoClip } kind = Kind::Batch;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        int x = 0, y = 0, w = 0, h = 0;  ///< fill or clip rectangle; a batch's bounds
        std::uint64_t texture = 0;  ///< serial, for comparing frames
        /// Held, not borrowed: a sprite may drop a size from its cache while the frame that
        /// drew it is still kept (a sprite drawn at many sizes in one frame).
        std::shared_ptr<const Texture> handle;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& o) const {
            return kind == o.kind && r == o.r && g == o.g && b == o.b && a == o.a && x == o.x && y == o.y && w == o.w &&
                   h == o.h && texture == o.texture && vertexCount == o.vertexCount && indexCount == o.indexCount;
        }
    };
    struct KeptFrame {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    void send(const Command& c, const Vertex* vertices, const int* indices);
    /// Fills changed_ from commands_ (this frame) against last_ (the one before).
    void compareWithLast();
    void addChanged(Area a);

    SDL_Renderer* renderer_;
    std::uint64_t device_;
    std::shared_ptr<int> alive_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<const Texture> batchTexture_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    // Where the open batch starts in vertices_ and indices_ (past the kept frame's batches).
    std::size_t batchVertex_ = 0, batchIndex_ = 0;
    bool keeping_ = false;
    RasterBatch* rasterBatch_ = nullptr;
    RasterWorker* rasterWorker_ = nullptr;
    bool rasterLate_ = false;
    std::vector<Command> commands_;
    KeptFrame last_;
    std::optional<std::vector<Area>> changed_;
    long batches_ = 0;
};

}  // namespace engine
