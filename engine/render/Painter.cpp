#include "engine/render/Painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextDevice{1};
std::atomic<std::uint64_t> g_nextTexture{1};

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

bool wholePixels(float v) { return std::fabs(v - std::round(v)) < 0.01f; }

/// Whether a quad goes out as a plain copy of whole texture pixels, one to one, upright and
/// unflipped: such a copy clipped anywhere draws exactly the pixels the whole would there.
bool copiedExactly(const Texture& t, const Vec2 (&at)[4], const Vec2 (&uv)[4]) {
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const Vec2 d{at[j].x - at[i].x, at[j].y - at[i].y};
        const Vec2 e{(uv[j].x - uv[i].x) * w, (uv[j].y - uv[i].y) * h};
        // Each edge upright and as long as the texture pixels it shows, the same way round.
        if ((d.x != 0 && d.y != 0) || std::fabs(d.x - e.x) > 0.01f || std::fabs(d.y - e.y) > 0.01f) return false;
        if (!wholePixels(uv[i].x * w) || !wholePixels(uv[i].y * h)) return false;
    }
    return at[0].x != at[2].x && at[0].y != at[2].y;
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), device_(g_nextDevice++), alive_(std::make_shared<int>(0)) {
    const std::uint32_t px = 0xFFFFFFFFu;
    white_ = createTexture(1, 1, &px);
}

Painter::~Painter() {
    dropTopPicture();
    // Textures still held elsewhere must not free anything once the renderer is gone.
    alive_.reset();
}

std::shared_ptr<Texture> Painter::createTexture(int width, int height, const std::uint32_t* argb) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    SDL_UpdateTexture(t, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::shared_ptr<Texture> made(new Texture(t, width, height, device_, g_nextTexture++, std::weak_ptr<void>(alive_)));
    made->findOpaqueTiles(argb);
    return made;
}

void Painter::drawQuad(const Texture& texture, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
    if (texture.device() != device_ || color.a <= 0) return;
    // Upright quads go out on whole pixels: the software renderer copies them as integer
    // rectangles and would otherwise cut a fractional edge short, dropping a sprite's last
    // column or row of pixels (a chip's outline).
    Vec2 snapped[4] = {pos[0], pos[1], pos[2], pos[3]};
    const bool upright = (pos[0].x == pos[3].x && pos[1].x == pos[2].x && pos[0].y == pos[1].y && pos[2].y == pos[3].y) ||
                         (pos[0].y == pos[3].y && pos[1].y == pos[2].y && pos[0].x == pos[1].x && pos[2].x == pos[3].x);
    if (upright)
        for (Vec2& p : snapped) p = {std::round(p.x), std::round(p.y)};
    const Vec2 (&at)[4] = snapped;
    const std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    if (upright && &texture == white_.get()) {
        // A plain rectangle (a veil over the screen, a bar) is a fill: stretching the one
        // white pixel takes the renderer's scaled, tinted blend, several times slower.
        Command c;
        c.kind = a == 255 ? Command::Kind::Fill : Command::Kind::Shade;
        c.r = r, c.g = g, c.b = b, c.a = a;
        c.x = static_cast<int>(std::min(at[0].x, at[2].x));
        c.y = static_cast<int>(std::min(at[0].y, at[2].y));
        c.w = static_cast<int>(std::fabs(at[2].x - at[0].x));
        c.h = static_cast<int>(std::fabs(at[2].y - at[0].y));
        if (c.w > 0 && c.h > 0) add(c);
        return;
    }
    // Texels that are all opaque, drawn at full alpha, are copied without blending (the
    // renderer's copy is several times cheaper than its blend); the texels a linear
    // filter reads around the quad's own count too.
    bool opaque = a == 255;
    if (opaque) {
        float u0 = uv[0].x, u1 = uv[0].x, v0 = uv[0].y, v1 = uv[0].y;
        for (const Vec2& t : uv) u0 = std::min(u0, t.x), u1 = std::max(u1, t.x), v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
        const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
        opaque = texture.opaqueWithin(static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
                                      static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1);
    }
    if (batchTexture_.get() != &texture || batchOpaque_ != opaque) {
        flush();
        batchTexture_ = texture.shared_from_this();
        batchExact_ = true;
        batchOpaque_ = opaque;
    }
    if (!copiedExactly(texture, at, uv)) batchExact_ = false;
    const int base = static_cast<int>(vertices_.size() - batchVertex_);
    // Starting at the top-left corner, the two triangles share the top-left to
    // bottom-right diagonal: the software renderer then recognises upright quads and
    // copies them as rectangles instead of filling triangles (many times faster).
    int first = 0;
    for (int i = 1; i < 4; ++i)
        if (at[i].x + at[i].y < at[first].x + at[first].y) first = i;
    for (int n = 0; n < 4; ++n) {
        const int i = (first + n) % 4;
        vertices_.push_back({at[i].x, at[i].y, r, g, b, a, uv[i].x, uv[i].y});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void Painter::drawRect(const Texture& texture, Rect f, Rect uv, Color color) {
    const Vec2 pos[4] = {{f.x, f.y}, {f.x + f.w, f.y}, {f.x + f.w, f.y + f.h}, {f.x, f.y + f.h}};
    const Vec2 tex[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    drawQuad(texture, pos, tex, color);
}

void Painter::flush() {
    if (indices_.size() == batchIndex_) return;
    Command c;
    c.kind = Command::Kind::Batch;
    c.texture = batchTexture_->serial_;
    c.handle = batchTexture_;
    c.firstVertex = static_cast<int>(batchVertex_);
    c.vertexCount = static_cast<int>(vertices_.size() - batchVertex_);
    c.firstIndex = static_cast<int>(batchIndex_);
    c.indexCount = static_cast<int>(indices_.size() - batchIndex_);
    c.exact = batchExact_;
    c.opaque = batchOpaque_;
    batchExact_ = true;
    // The batch's bounds, a pixel wider all round for the filtering at its edges.
    float x0 = vertices_[batchVertex_].x, y0 = vertices_[batchVertex_].y, x1 = x0, y1 = y0;
    for (std::size_t i = batchVertex_; i < vertices_.size(); ++i) {
        x0 = std::min(x0, vertices_[i].x), x1 = std::max(x1, vertices_[i].x);
        y0 = std::min(y0, vertices_[i].y), y1 = std::max(y1, vertices_[i].y);
    }
    c.x = static_cast<int>(std::floor(x0)) - 1;
    c.y = static_cast<int>(std::floor(y0)) - 1;
    c.w = static_cast<int>(std::ceil(x1)) + 1 - c.x;
    c.h = static_cast<int>(std::ceil(y1)) + 1 - c.y;
    batchTexture_ = nullptr;
    if (keeping_) {
        commands_.push_back(c);
        batchVertex_ = vertices_.size();
        batchIndex_ = indices_.size();
        return;
    }
    send(c, vertices_.data(), indices_.data());
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
}

namespace {
SDL_Rect pixelRect(Rect f) {
    return {static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
            static_cast<int>(std::lround(f.x + f.w) - std::lround(f.x)),
            static_cast<int>(std::lround(f.y + f.h) - std::lround(f.y))};
}
}  // namespace

void Painter::send(const Command& c, const Vertex* vertices, const int* indices) {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
                  "the batch is laid out as SDL_Vertex");
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    switch (c.kind) {
        case Command::Kind::Batch:
            SDL_SetTextureBlendMode(c.handle->handle_, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (c.opaque) ++copiedBatches_;
            SDL_RenderGeometry(renderer_, c.handle->handle_, reinterpret_cast<const SDL_Vertex*>(vertices + c.firstVertex),
                               c.vertexCount, indices + c.firstIndex, c.indexCount);
            ++batches_;
            break;
        case Command::Kind::Fill:
        case Command::Kind::Shade:
            SDL_SetRenderDrawBlendMode(renderer_, c.kind == Command::Kind::Fill ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &r);
            ++fills_;
            break;
        case Command::Kind::Clip: SDL_RenderSetClipRect(renderer_, &r); break;
        case Command::Kind::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
    }
}

void Painter::fill(Rect f, Color color) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.r = channel(color.r), c.g = channel(color.g), c.b = channel(color.b), c.a = channel(color.a);
    const SDL_Rect r = pixelRect(f);
    c.x = r.x, c.y = r.y, c.w = r.w, c.h = r.h;
    add(c);
}

void Painter::add(const Command& c) {
    flush();
    if (keeping_) commands_.push_back(c);
    else send(c, nullptr, nullptr);
}

void Painter::setClip(std::optional<Rect> f) {
    Command c;
    c.kind = f ? Command::Kind::Clip : Command::Kind::NoClip;
    if (f) {
        const SDL_Rect r = pixelRect(*f);
        c.x = r.x, c.y = r.y, c.w = r.w, c.h = r.h;
    }
    add(c);
}

void Painter::beginFrame() {
    // Anything kept of a frame begun before is dropped.
    if (!keeping_) flush();
    ++frames_;
    batchTexture_ = nullptr;
    keeping_ = true;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
}

bool Painter::endFrame() {
    flush();
    keeping_ = false;
    const bool same = commands_ == last_.commands && vertices_.size() == last_.vertices.size() &&
                      indices_ == last_.indices &&
                      (vertices_.empty() ||
                       std::memcmp(vertices_.data(), last_.vertices.data(), vertices_.size() * sizeof(Vertex)) == 0);
    if (same) {
        changed_.emplace();
    } else {
        // Draws at the end that stay as they were for a few frames are drawn from a picture.
        const std::size_t topBefore = topCount_;
        chooseTop();
        // Below an unchanged top only what changed below it is drawn again; a top that is
        // new or was drawn otherwise the frame before makes the whole frame new.
        if (topToMake_ || topBefore != topCount_) changed_.reset();
        else compareWithLast(commands_.size() - topCount_, last_.commands.size() - topCount_);
    }
    last_.commands.swap(commands_);
    last_.vertices.swap(vertices_);
    last_.indices.swap(indices_);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
    return !same;
}

bool Painter::sameDraw(const Command& a, const Vertex* va, const int* ia, const Command& b, const Vertex* vb,
                       const int* ib) {
    if (!(a == b)) return false;
    if (a.kind != Command::Kind::Batch) return true;
    return std::memcmp(va + a.firstVertex, vb + b.firstVertex, static_cast<std::size_t>(a.vertexCount) * sizeof(Vertex)) == 0 &&
           std::equal(ia + a.firstIndex, ia + a.firstIndex + a.indexCount, ib + b.firstIndex);
}

namespace {
// The least a top must draw to be worth a picture.
constexpr std::size_t kLeastTopBatches = 2;
// Frames a top must stay the same before a picture is made of it; a picture that was soon
// of no use makes the next wait longer, up to two seconds.
constexpr int kStillFrames = 3, kMostStillFrames = 80;
// Frames a picture must have served before it is made again for a longer still top.
constexpr int kFramesBeforeGrowing = 20;
}  // namespace

void Painter::chooseTop() {
    const std::size_t count = commands_.size(), before = last_.commands.size();
    const Vertex* v = vertices_.data();
    const int* k = indices_.data();
    std::size_t still = 0;
    while (still < count && still < before &&
           sameDraw(commands_[count - 1 - still], v, k, last_.commands[before - 1 - still], last_.vertices.data(),
                    last_.indices.data()))
        ++still;
    recentStill_.push_back(still);
    if (recentStill_.size() > static_cast<std::size_t>(kMostStillFrames)) recentStill_.pop_front();
    // The fewest draws at the end that stayed the same over each of the last `frames` frames.
    auto steadyOver = [this](int frames) -> std::size_t {
        if (recentStill_.size() < static_cast<std::size_t>(frames)) return 0;
        return *std::min_element(recentStill_.end() - frames, recentStill_.end());
    };
    topToMake_ = false;
    if (top_.valid && top_.drawn.commands.size() <= count) {
        const std::size_t n = top_.drawn.commands.size(), at = count - n;
        bool matches = true;
        for (std::size_t i = 0; i < n && matches; ++i)
            matches = sameDraw(commands_[at + i], v, k, top_.drawn.commands[i], top_.drawn.vertices.data(),
                               top_.drawn.indices.data());
        const bool longer = steadyOver(kFramesBeforeGrowing) > n;
        if (matches && !longer) {
            ++top_.served;
            topCount_ = n;
            return;
        }
        if (!matches) needStill_ = top_.served < kMostStillFrames / 2 ? std::min(needStill_ * 2, kMostStillFrames) : kStillFrames;
    }
    forgetTopPicture();
    topCount_ = 0;
    const std::size_t steady = steadyOver(needStill_);
    if (!cachesTop_ || steady == 0 || steady >= count) return;
    // A fill that is not opaque replaces the colour but not the look of what lies below,
    // which a picture laid over it cannot do: the top starts after the last such fill.
    std::size_t start = count - steady;
    for (std::size_t i = start; i < count; ++i)
        if (commands_[i].kind == Command::Kind::Fill && commands_[i].a != 255) start = i + 1;
    const auto batches = std::count_if(commands_.begin() + static_cast<std::ptrdiff_t>(start), commands_.end(),
                                       [](const Command& c) { return c.kind == Command::Kind::Batch; });
    if (static_cast<std::size_t>(batches) < kLeastTopBatches) return;
    topCount_ = count - start;
    topToMake_ = true;
}

void Painter::setCachesStillTop(bool on) {
    cachesTop_ = on;
    if (on) return;
    dropTopPicture();
    topCount_ = 0;
}

void Painter::dropTopPicture() {
    if (top_.texture) SDL_DestroyTexture(top_.texture);
    top_ = {};
}

void Painter::forgetTopPicture() {
    // Its pixels stay for the next picture of the same size.
    top_.valid = false;
    top_.served = 0;
    top_.drawn = {};
}

bool Painter::ensureTopPicture() {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    int w = 0, h = 0;
    if (!target || SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) return false;
    if (top_.valid && !topToMake_ && top_.width == w && top_.height == h) return true;
    forgetTopPicture();
    topToMake_ = false;
    if (!top_.texture || top_.width != w || top_.height != h) {
        dropTopPicture();
        top_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        top_.width = w;
        top_.height = h;
        if (top_.texture) SDL_SetTextureBlendMode(top_.texture, SDL_BLENDMODE_BLEND);
    }
    // The top is drawn alone over clear pixels of the frame (which the whole frame covers
    // again right after): they then hold its colours multiplied by their cover; divided by
    // it again they blend over what lies below as the draws themselves would.
    const std::size_t start = last_.commands.size() - topCount_;
    bool ok = top_.texture != nullptr;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The clip in force where the top starts.
        for (std::size_t i = start; i-- > 0;)
            if (last_.commands[i].kind == Command::Kind::Clip || last_.commands[i].kind == Command::Kind::NoClip) {
                send(last_.commands[i], nullptr, nullptr);
                break;
            }
        for (std::size_t i = start; i < last_.commands.size(); ++i)
            send(last_.commands[i], last_.vertices.data(), last_.indices.data());
        SDL_RenderSetClipRect(renderer_, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        ok = SDL_LockTexture(top_.texture, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            for (int y = 0; ok && y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t px = row[x], a = px >> 24;
                    if (a == 255 || a == 0) continue;
                    auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                    row[x] = (a << 24) | (straight((px >> 16) & 0xFF) << 16) | (straight((px >> 8) & 0xFF) << 8) |
                             straight(px & 0xFF);
                }
            }
            SDL_UnlockTexture(top_.texture);
        }
    }
    if (!ok) {
        // Frames are then drawn whole, as without pictures; no later frame tries again.
        Log::warning(std::string("cannot keep a picture of the still top of the frame: ") + SDL_GetError());
        dropTopPicture();
        cachesTop_ = false;
        return false;
    }
    // What it was made from, to tell whether later frames still end with it.
    for (std::size_t i = start; i < last_.commands.size(); ++i) {
        Command c = last_.commands[i];
        if (c.kind == Command::Kind::Batch) {
            const int v = static_cast<int>(top_.drawn.vertices.size()), k = static_cast<int>(top_.drawn.indices.size());
            top_.drawn.vertices.insert(top_.drawn.vertices.end(), last_.vertices.begin() + c.firstVertex,
                                       last_.vertices.begin() + c.firstVertex + c.vertexCount);
            top_.drawn.indices.insert(top_.drawn.indices.end(), last_.indices.begin() + c.firstIndex,
                                      last_.indices.begin() + c.firstIndex + c.indexCount);
            c.firstVertex = v;
            c.firstIndex = k;
        }
        top_.drawn.commands.push_back(std::move(c));
    }
    top_.valid = true;
    return true;
}

Painter::Area Painter::Area::within(const Area& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {
Painter::Area hull(const Painter::Area& a, const Painter::Area& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
bool touching(const Painter::Area& a, const Painter::Area& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
// More separate areas cost a pass over the frame's draws each.
constexpr std::size_t kMaxAreas = 6;
}  // namespace

void Painter::addChanged(Area a) {
    if (a.w <= 0 || a.h <= 0) return;
    auto& areas = *changed_;
    // An area touching others takes them in, until it touches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (touching(areas[i], a)) {
                a = hull(areas[i], a);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    areas.push_back(a);
    if (areas.size() > kMaxAreas) {
        Area all = areas.front();
        for (const Area& b : areas) all = hull(all, b);
        areas.assign(1, all);
    }
}

void Painter::compareWithLast(std::size_t count, std::size_t countBefore) {
    changed_.reset();
    if (count != countBefore) return;
    changed_.emplace();
    for (std::size_t i = 0; i < count; ++i) {
        const Command& now = commands_[i];
        const Command& was = last_.commands[i];
        if (now.kind != was.kind) return changed_.reset();
        if (now.kind == Command::Kind::Clip || now.kind == Command::Kind::NoClip) {
            if (!(now == was)) return changed_.reset();
            continue;
        }
        if (sameDraw(now, vertices_.data(), indices_.data(), was, last_.vertices.data(), last_.indices.data())) continue;
        addChanged({was.x, was.y, was.w, was.h});
        addChanged({now.x, now.y, now.w, now.h});
    }
    // A picture cut by an area's edge would not be drawn as it was: a clipped stretch
    // starts its source at a rounded pixel (a stretched one-pixel picture vanishes). So
    // every area takes in the whole of each stretched or turned picture it touches;
    // fills and pictures copied one to one (a full-screen garden behind drifting clouds)
    // cut exactly.
    for (bool grew = true; grew && changed_;) {
        grew = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Command& c = commands_[i];
            if (c.kind != Command::Kind::Batch || c.exact) continue;
            const Area bounds{c.x, c.y, c.w, c.h};
            for (const Area& a : *changed_)
                if (a.within(bounds).pixels() > 0 && a.within(bounds).pixels() < bounds.pixels()) {
                    addChanged(bounds);
                    grew = true;
                    break;
                }
        }
    }
}

void Painter::replay() {
    if (topCount_ > 0 && !ensureTopPicture()) topCount_ = 0;
    const std::size_t below = last_.commands.size() - topCount_;
    for (std::size_t i = 0; i < below; ++i) send(last_.commands[i], last_.vertices.data(), last_.indices.data());
    if (topCount_ == 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, top_.texture, nullptr, nullptr);
}

void Painter::replay(const std::vector<Area>& areas) {
    // A picture is only made with the whole frame drawn after it.
    if (!top_.valid) topCount_ = 0;
    const std::size_t below = last_.commands.size() - topCount_;
    for (const Area& area : areas) {
        Area clip = area;
        auto clipTo = [this, &clip](const Area& a) {
            clip = a;
            const SDL_Rect r{a.x, a.y, a.w, a.h};
            if (a.w > 0 && a.h > 0) SDL_RenderSetClipRect(renderer_, &r);
        };
        clipTo(area);
        for (std::size_t i = 0; i < below; ++i) {
            const Command& c = last_.commands[i];
            switch (c.kind) {
                case Command::Kind::Clip: clipTo(area.within({c.x, c.y, c.w, c.h})); break;
                case Command::Kind::NoClip: clipTo(area); break;
                case Command::Kind::Batch:
                case Command::Kind::Fill:
                case Command::Kind::Shade:
                    // What lies outside the area (or where an empty clip leaves nothing) is not sent at all.
                    if (clip.within({c.x, c.y, c.w, c.h}).pixels() > 0)
                        send(c, last_.vertices.data(), last_.indices.data());
                    break;
            }
        }
        if (topCount_ > 0) {
            // One to one, the top's picture cuts exactly at the area's edges.
            const SDL_Rect r{area.x, area.y, area.w, area.h};
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, top_.texture, &r, &r);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
