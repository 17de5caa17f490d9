#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceError.h"

namespace engine {
namespace {
constexpr int kStepsPerOctave = 4;
// A sprite keeps its last few sizes, and small ones beyond: one small picture drawn at many
// sizes at once (the twinkling stars) would otherwise be rasterised again every frame.
constexpr std::size_t kCachedSizes = 4;
constexpr long kSmallCachePixels = 256 * 256;
constexpr float kMaxTexturePixels = 4096;
// Exact sizes share the cache and the worker's keys with the size steps, far above any step.
constexpr int kExactKeys = 1 << 28;
constexpr std::size_t kSettlingSizes = 4;
int exactKey(int width, int height) { return kExactKeys + width * (static_cast<int>(kMaxTexturePixels) + 1) + height; }
std::atomic<std::uint64_t> g_nextSprite{1};
}  // namespace

Sprite::Sprite() : serial_(g_nextSprite++) {}

const std::string& Sprite::svg() const {
    static const std::string none;
    return svg_ ? *svg_ : none;
}

std::shared_ptr<Sprite> Sprite::fromSvg(std::string svg) {
    if (svg.find("<svg") == std::string::npos) throw ResourceError("this is not an SVG");
    // The size comes from the text: rasterising at an unknown natural size could ask for any amount of memory.
    auto size = image_codec::svgSize(svg);
    if (!size) throw ResourceError("the SVG has no width and height in pixels and no viewBox");
    if (size->x > kMaxReferenceSize || size->y > kMaxReferenceSize)
        throw ResourceError("the SVG is " + std::to_string(static_cast<long>(size->x)) + " x " +
                            std::to_string(static_cast<long>(size->y)) + " pixels, larger than " +
                            std::to_string(static_cast<int>(kMaxReferenceSize)) + " a side");
    std::shared_ptr<Sprite> s(new Sprite());
    s->svg_ = std::make_shared<const std::string>(std::move(svg));
    s->size_ = *size;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromImage(PixelImage image) {
    if (image.width <= 0 || image.height <= 0) throw ResourceError("the image is empty");
    std::shared_ptr<Sprite> s(new Sprite());
    s->size_ = {static_cast<float>(image.width), static_cast<float>(image.height)};
    s->bitmap_ = std::move(image);
    return s;
}

std::shared_ptr<Sprite> Sprite::fromSheet(std::shared_ptr<const Sprite> sheet, Rect rect, Vec2 pivot, std::string name) {
    if (!sheet) throw ResourceError("a frame needs a sheet");
    if (sheet->sheet_) sheet = sheet->sheet_;  // a frame of a frame is cut from the same sheet
    const Vec2 whole = sheet->size();
    if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > whole.x + 1e-3f ||
        rect.y + rect.h > whole.y + 1e-3f)
        throw ResourceError("frame '" + name + "' lies outside its sheet");
    std::shared_ptr<Sprite> s(new Sprite());
    s->size_ = {rect.w, rect.h};
    s->uv_ = {rect.x / whole.x, rect.y / whole.y, rect.w / whole.x, rect.h / whole.y};
    s->pivot = pivot;
    s->name_ = std::move(name);
    s->sheet_ = std::move(sheet);
    return s;
}

const Texture* Sprite::texture(Painter& painter, float pixelsPerReferencePixel) const {
    if (sheet_) return sheet_->texture(painter, pixelsPerReferencePixel);
    const std::uint64_t device = painter.device();
    dropOtherDevices(device);
    const int step = isSvg() ? stepFor(pixelsPerReferencePixel) : 0;
    ++uses_;
    for (auto& c : cache_)
        if (c.step == step) {
            c.lastUse = uses_;
            c.lastFrame = painter.frameNumber();
            return c.texture.get();
        }
    std::shared_ptr<Texture> tex;
    try {
        if (isSvg()) {
            const auto [w, h] = pixelsAt(step);
            if (RasterWorker* worker = painter.rasterWorker()) {
                // A settled sprite starting to move again draws from its exact picture, a little
                // scaled, until the worker has made its size step again.
                const Cached* twin = exactTwin(step);
                // A picture made on the worker is taken (waited for, unless the sprite may come late).
                auto made = twin ? takeMade(painter, *worker, step, remaking_.step == step ? remaking_.asked : 0)
                                 : worker->take(*this, step, !painter.rasterLate());
                if (made) {
                    adopt(painter, step, made->image, made->error);
                    return cache_.back().texture.get();
                }
                if (twin) restless_ = true;  // keeps its size steps from now on
                if (painter.rasterLate() || twin) {
                    worker->request(*this, step, w, h);
                    if (twin && (remaking_.asked == 0 || remaking_.step != step)) remaking_ = {step, painter.frameNumber()};
                    return twin ? twin->texture.get() : nullptr;
                }
            }
            if (RasterBatch* batch = painter.rasterBatch()) {
                batch->request(*this, step, w, h);
                return nullptr;
            }
            PixelImage img = image_codec::rasterizeSvg(*svg_, w, h);
            ++rasterizations_;
            tex = painter.createTexture(img.width, img.height, img.argb.data());
        } else {
            tex = painter.createTexture(bitmap_.width, bitmap_.height, bitmap_.argb.data());
        }
    } catch (const std::exception& e) {
        // Remembered as empty, so the error shows once and not every frame.
        Log::error("sprite '" + path() + "' cannot be drawn: " + e.what());
    }
    keep(painter, step, std::move(tex));
    return cache_.back().texture.get();
}

const Texture* Sprite::exactTexture(Painter& painter, int width, int height) const {
    RasterWorker* worker = painter.rasterWorker();
    if (sheet_ || !isSvg() || !worker || width < 1 || height < 1 || width > kMaxTexturePixels ||
        height > kMaxTexturePixels)
        return nullptr;
    // A size step of exactly that size is copied one to one already.
    if (pixelsAt(stepFor(static_cast<float>(width) / size_.x)) == std::pair{width, height}) return nullptr;
    dropOtherDevices(painter.device());
    const int key = exactKey(width, height);
    const std::uint64_t frame = painter.frameNumber();
    for (auto& c : cache_)
        if (c.step == key) {
            c.lastUse = ++uses_;
            c.lastFrame = frame;
            const Texture* exact = c.texture.get();
            // Its size step goes once nothing has drawn with it for a frame: the exact picture
            // stands in for it while a new one is made, should the sprite move again. One that
            // did move again keeps it, or every pause would make the step anew.
            if (exact && !restless_) {
                const int twin = stepFor(static_cast<float>(width) / size_.x);
                std::erase_if(cache_, [&](const Cached& k) { return k.step == twin && k.lastFrame + 1 < frame; });
            }
            return exact;
        }
    // A size counts as settled once it has been drawn in every one of the last few frames.
    std::erase_if(settling_, [frame](const Settling& s) { return s.last + 1 < frame; });
    auto at = std::find_if(settling_.begin(), settling_.end(),
                           [&](const Settling& s) { return s.width == width && s.height == height; });
    if (at == settling_.end()) {
        if (settling_.size() < kSettlingSizes) settling_.push_back({width, height, frame, frame});
        return nullptr;
    }
    at->last = frame;
    if (frame - at->first + 1 < static_cast<std::uint64_t>(kSettleFrames)) return nullptr;
    if (auto made = takeMade(painter, *worker, key, at->asked)) {
        adopt(painter, key, made->image, made->error);
        return cache_.back().texture.get();
    }
    worker->request(*this, key, width, height);
    if (!at->asked) at->asked = frame;
    return nullptr;
}

std::optional<RasterJob> Sprite::takeMade(Painter& painter, RasterWorker& worker, int key, std::uint64_t asked) const {
    if (!painter.repeatable()) return worker.take(*this, key, false);
    // Headless runs draw the same frames on every run: never earlier than its frame, and then
    // waited for if need be.
    if (asked == 0 || painter.frameNumber() < asked + kRepeatableDelay) return std::nullopt;
    return worker.take(*this, key, true);
}

void Sprite::dropOtherDevices(std::uint64_t device) const {
    // Textures of a renderer that is gone are of no use any more.
    std::erase_if(cache_, [device](const Cached& c) { return c.device != device; });
}

int Sprite::stepFor(float pixelsPerReferencePixel) const {
    const float largest = std::max(size_.x, size_.y);
    const float s = std::clamp(pixelsPerReferencePixel, 1.0f / largest, kMaxTexturePixels / largest);
    return static_cast<int>(std::ceil(std::log2(s) * kStepsPerOctave - 1e-3f));
}

std::pair<int, int> Sprite::pixelsAt(int step) const {
    const float s = std::exp2(static_cast<float>(step) / kStepsPerOctave);
    return {std::max(1, static_cast<int>(std::ceil(size_.x * s - 1e-3f))),
            std::max(1, static_cast<int>(std::ceil(size_.y * s - 1e-3f)))};
}

void Sprite::prepare(Painter& painter, RasterWorker& worker, float pixelsPerReferencePixel) const {
    if (sheet_) return sheet_->prepare(painter, worker, pixelsPerReferencePixel);
    if (!isSvg()) return;
    const int step = stepFor(pixelsPerReferencePixel);
    const std::uint64_t device = painter.device();
    if (std::any_of(cache_.begin(), cache_.end(), [&](const Cached& c) { return c.step == step && c.device == device; }))
        return;
    const auto [w, h] = pixelsAt(step);
    worker.request(*this, step, w, h);
}

void Sprite::adopt(Painter& painter, int step, const PixelImage& image, const std::string& error) const {
    std::shared_ptr<Texture> tex;
    try {
        if (!error.empty()) throw std::runtime_error(error);
        ++rasterizations_;
        tex = painter.createTexture(image.width, image.height, image.argb.data());
    } catch (const std::exception& e) {
        Log::error("sprite '" + path() + "' cannot be drawn: " + e.what());
    }
    ++uses_;
    keep(painter, step, std::move(tex));
}

const Sprite::Cached* Sprite::exactTwin(int step) const {
    for (const Cached& c : cache_)
        if (c.step >= kExactKeys && c.texture && stepFor(static_cast<float>(c.texture->width()) / size_.x) == step)
            return &c;
    return nullptr;
}

long Sprite::texturePixels() const {
    long n = 0;
    for (const Cached& c : cache_)
        if (c.texture) n += static_cast<long>(c.texture->width()) * c.texture->height();
    return n;
}

void Sprite::keep(Painter& painter, int step, std::shared_ptr<Texture> texture) const {
    cache_.push_back({painter.device(), step, std::move(texture), uses_, painter.frameNumber()});
    // The least recently used sizes go while there are more than a few and they are not all small.
    while (cache_.size() > kCachedSizes && texturePixels() > kSmallCachePixels)
        cache_.erase(std::min_element(cache_.begin(), cache_.end() - 1,
                                      [](const Cached& a, const Cached& b) { return a.lastUse < b.lastUse; }));
}

}  // namespace engine
