#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RasterBatch.h"
#include "engine/resources/Resource.h"

namespace engine {

class Painter;
class RasterWorker;
class Texture;

/// A picture to draw: an SVG, rasterised at the size it is shown, a bitmap, or a frame
/// cut from a sheet (see SpriteAtlas).
///
/// Its size is in reference pixels (an SVG's width and height, a bitmap's pixels):
/// 100 of them make a world unit, one makes a layout unit of the canvas. The pivot is
/// 0..1 with y up, centre by default; the 9-slice border is in reference pixels.
class Sprite : public Resource {
public:
    static constexpr float kReferencePixelsPerUnit = 100;
    /// The largest side an SVG sprite may have, in reference pixels.
    static constexpr float kMaxReferenceSize = 8192;

    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };

    /// Throws ResourceError when the text is no SVG with a usable size (width and height
    /// in pixels, or a viewBox) of at most kMaxReferenceSize a side.
    static std::shared_ptr<Sprite> fromSvg(std::string svg);
    static std::shared_ptr<Sprite> fromImage(PixelImage image);
    /// A frame of a sheet: the part `rect` (reference pixels of the sheet, origin at its
    /// top left) drawn with the sheet's own textures. The frame keeps its sheet alive.
    static std::shared_ptr<Sprite> fromSheet(std::shared_ptr<const Sprite> sheet, Rect rect, Vec2 pivot,
                                             std::string name);

    std::string kind() const override { return "sprite"; }

    bool isSvg() const { return svg_ != nullptr; }
    /// The SVG text (empty for bitmaps).
    const std::string& svg() const;
    /// The same text, shared with whatever rasterises it on another thread (null for bitmaps).
    const std::shared_ptr<const std::string>& svgText() const { return svg_; }
    /// Tells sprites apart for the life of the process, also when one reuses another's memory.
    std::uint64_t serial() const { return serial_; }
    /// Reference pixels.
    Vec2 size() const { return size_; }
    Vec2 worldSize() const { return size_ * (1.0f / kReferencePixelsPerUnit); }
    bool hasBorder() const { return border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0; }

    /// The sheet a frame is cut from (null for a picture of its own).
    const std::shared_ptr<const Sprite>& sheet() const { return sheet_; }
    /// The frame's name on its sheet (empty for a picture of its own).
    const std::string& name() const { return name_; }
    /// The part of the texture it draws, 0..1 from the texture's top left.
    Rect uv() const { return uv_; }

    Vec2 pivot{0.5f, 0.5f};
    Border border;

    /// The texture to draw with when one reference pixel covers about
    /// `pixelsPerReferencePixel` frame pixels. An SVG is rasterised at the next size
    /// step up (steps of 2^(1/4)) and kept for the few steps in use (more of them while they
    /// are small); a bitmap has one.
    /// While the painter gathers a raster batch, a size not rasterised yet is asked of
    /// the batch and null is answered (nothing drawn this time).
    const Texture* texture(Painter& painter, float pixelsPerReferencePixel) const;
    /// The texture of exactly `width` x `height` pixels, for an SVG drawn upright at that size
    /// and copied one to one (much cheaper than a scaled copy). Once the sprite has been drawn
    /// at that size for a few frames in a row it is asked of the raster worker, and answered
    /// when ready (on a repeatable painter kRepeatableDelay frames later, waited for if need
    /// be, so that headless runs draw the same frames); until then, for sizes in motion,
    /// without a worker and for frames of a sheet null is answered: draw with texture()
    /// instead. Once the exact picture is drawn, the size step it falls in is let go when
    /// nothing drew with it in the last frame; should the sprite move again within that step,
    /// texture() answers the exact picture until the worker has made the step again (taken as
    /// exact pictures are), and the sprite keeps its steps from then on.
    const Texture* exactTexture(Painter& painter, int width, int height) const;
    /// Frames in a row a size must be drawn before its exact picture is asked for.
    static constexpr int kSettleFrames = 4;
    /// On a repeatable painter, frames from asking the worker for a picture to taking it
    /// (waited for then if need be): time enough for the worker that frames seldom wait.
    static constexpr std::uint64_t kRepeatableDelay = 3;
    /// Asks `worker` for the picture texture() will want at this size, ahead of need; nothing
    /// when it is made already. The first drawing at that size takes it (waiting if need be).
    void prepare(Painter& painter, RasterWorker& worker, float pixelsPerReferencePixel) const;
    /// A raster batch made this size step (an empty image and the error when it failed).
    void adopt(Painter& painter, int step, const PixelImage& image, const std::string& error) const;
    /// How many times this sprite has been rasterised (to see the cache at work).
    int rasterizations() const { return rasterizations_; }
    /// Pixels of the textures it keeps (to see the cache at work).
    long texturePixels() const;

private:
    struct Cached {
        std::uint64_t device;
        int step;
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse;
        std::uint64_t lastFrame;  ///< the painter frame that last drew with it
    };
    /// A size drawn in the last frames, to tell a settled sprite from one in motion.
    struct Settling {
        int width, height;
        std::uint64_t first, last;  // painter frames
        std::uint64_t asked = 0;    // the frame its exact picture was asked for, 0 before
    };
    Sprite();
    void dropOtherDevices(std::uint64_t device) const;
    void keep(Painter& painter, int step, std::shared_ptr<Texture> texture) const;
    /// The cached exact picture whose size falls in this size step, if any.
    const Cached* exactTwin(int step) const;
    /// The worker's picture for `key` (a size step or an exact size) if it is to be taken now:
    /// whenever it is ready, but on a repeatable painter only kRepeatableDelay frames after the
    /// frame `asked` (0: not asked yet), and then waited for if need be.
    std::optional<RasterJob> takeMade(Painter& painter, RasterWorker& worker, int key, std::uint64_t asked) const;
    /// The size step for a scale, and the picture's pixels at a step (SVGs).
    int stepFor(float pixelsPerReferencePixel) const;
    std::pair<int, int> pixelsAt(int step) const;

    std::shared_ptr<const std::string> svg_;
    std::uint64_t serial_;
    PixelImage bitmap_;
    std::shared_ptr<const Sprite> sheet_;
    std::string name_;
    Rect uv_{0, 0, 1, 1};
    Vec2 size_;
    mutable std::vector<Cached> cache_;
    mutable std::vector<Settling> settling_;
    mutable std::uint64_t uses_ = 0;
    mutable int rasterizations_ = 0;
    mutable bool restless_ = false;  ///< moved again after settling: its size steps stay
    /// The size step being made again while the exact picture stands in, and the frame it was asked for.
    struct Remaking {
        int step = 0;
        std::uint64_t asked = 0;
    };
    mutable Remaking remaking_;
};

}  // namespace engine
