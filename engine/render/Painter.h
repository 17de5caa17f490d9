#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    /// How many frames have been begun: what tells one frame's draws from the next's.
    std::uint64_t frameNumber() const { return frames_; }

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
    /// Headless runs draw the same frames on every run: a picture asked of the worker ahead
    /// of need is then taken a fixed number of frames later, waited for if need be, not whenever it
    /// is ready.
    void setRepeatable(bool repeatable) { repeatable_ = repeatable; }
    bool repeatable() const { return repeatable_; }
    /// A frame kept only to find the pictures it will need, never shown (a window's first
    /// frame before the window opens): what makes no picture of its own (texts) may skip it.
    void setProbing(bool on) { probing_ = on; }
    bool probing() const { return probing_; }

    /// Whether the frame kept last draws its still top (the draws at its end that stayed
    /// the same over the last frames: the board, panels and buttons over drifting clouds)
    /// from a picture of that top kept from before, instead of drawing them again: then
    /// changedAreas() are the places that changed below the top. Off, frames are always
    /// drawn whole.
    void setCachesStillTop(bool on);
    /// Draws at the end of the frame kept last that come from the kept picture (0: none).
    std::size_t topFromPicture() const { return topCount_; }

    /// Batches sent since the last reset, for measurements; of them, those copied without
    /// blending (opaque texels at full alpha); fills sent (plain rectangles included).
    long batches() const { return batches_; }
    long copiedBatches() const { return copiedBatches_; }
    long fills() const { return fills_; }
    void resetCounters() { batches_ = copiedBatches_ = fills_ = 0; }

private:
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    /// One step of a kept frame. Batches refer to their vertices and indices by range.
    struct Command {
        /// A fill replaces the pixels of its rectangle, a shade blends its colour over them.
        enum class Kind : std::uint8_t { Batch, Fill, Shade, Clip, NoClip } kind = Kind::Batch;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        int x = 0, y = 0, w = 0, h = 0;  ///< fill or clip rectangle; a batch's bounds
        std::uint64_t texture = 0;  ///< serial, for comparing frames
        /// Held, not borrowed: a sprite may drop a size from its cache while the frame that
        /// drew it is still kept (a sprite drawn at many sizes in one frame).
        std::shared_ptr<const Texture> handle;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        /// Every quad of the batch is a one-to-one copy of texture pixels (cut exactly by a clip).
        bool exact = false;
        /// Every quad of the batch shows opaque texels at full alpha: copied without blending.
        bool opaque = false;
        bool operator==(const Command& o) const {
            return kind == o.kind && opaque == o.opaque && r == o.r && g == o.g && b == o.b && a == o.a && x == o.x && y == o.y && w == o.w &&
                   h == o.h && texture == o.texture && vertexCount == o.vertexCount && indexCount == o.indexCount;
        }
    };
    struct KeptFrame {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    void send(const Command& c, const Vertex* vertices, const int* indices);
    /// Keeps or sends a fill, shade or clip (the open batch goes first).
    void add(const Command& c);
    /// Whether two commands, each with the vertices and indices they refer to, draw the same.
    static bool sameDraw(const Command& a, const Vertex* va, const int* ia, const Command& b, const Vertex* vb,
                         const int* ib);
    /// Fills changed_ from the first `now` commands of commands_ (this frame) against the
    /// first `before` of last_ (the one before).
    void compareWithLast(std::size_t now, std::size_t before);
    /// Picks the still top of this frame (commands_) that will come from a kept picture.
    void chooseTop();
    /// Makes the picture of the top of the frame kept last when it has none yet, drawing
    /// on the renderer's target (which the whole frame then covers again); false when it
    /// cannot be made.
    bool ensureTopPicture();
    /// Lets go of the picture and its texture.
    void dropTopPicture();
    /// The picture no longer shows the top (its texture is kept for the next).
    void forgetTopPicture();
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
    std::uint64_t frames_ = 0;
    bool batchExact_ = true;
    bool batchOpaque_ = false;
    RasterBatch* rasterBatch_ = nullptr;
    RasterWorker* rasterWorker_ = nullptr;
    bool rasterLate_ = false;
    bool repeatable_ = false;
    bool probing_ = false;
    std::vector<Command> commands_;
    KeptFrame last_;
    std::optional<std::vector<Area>> changed_;
    long batches_ = 0, copiedBatches_ = 0, fills_ = 0;

    // The still top: how many commands at the end of the last frames stayed the same as
    // the frame before's, and the kept picture of such a top with the
    // commands it was made from (their vertices and indices rebased to its own lists).
    bool cachesTop_ = true;
    std::deque<std::size_t> recentStill_;  ///< of the last frames drawn, newest last
    int needStill_ = 3;                    ///< frames a top must stay the same before a picture is made of it
    std::size_t topCount_ = 0;
    bool topToMake_ = false;
    struct TopPicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool valid = false;  ///< the texture shows `drawn`
        int served = 0;      ///< frames drawn with it
        KeptFrame drawn;
    } top_;
};

}  // namespace engine
