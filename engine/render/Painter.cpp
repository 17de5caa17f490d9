#include "engine/render/Painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextDevice{1};
std::atomic<std::uint64_t> g_nextTexture{1};

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), device_(g_nextDevice++), alive_(std::make_shared<int>(0)) {
    const std::uint32_t px = 0xFFFFFFFFu;
    white_ = createTexture(1, 1, &px);
}

Painter::~Painter() {
    // Textures still held elsewhere must not free anything once the renderer is gone.
    alive_.reset();
}

std::shared_ptr<Texture> Painter::createTexture(int width, int height, const std::uint32_t* argb) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    SDL_UpdateTexture(t, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::shared_ptr<Texture>(new Texture(t, width, height, device_, g_nextTexture++, std::weak_ptr<void>(alive_)));
}

void Painter::drawQuad(const Texture& texture, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
    if (texture.device() != device_ || color.a <= 0) return;
    if (batchTexture_.get() != &texture) {
        flush();
        batchTexture_ = texture.shared_from_this();
    }
    // Upright quads go out on whole pixels: the software renderer copies them as integer
    // rectangles and would otherwise cut a fractional edge short, dropping a sprite's last
    // column or row of pixels (a chip's outline).
    Vec2 snapped[4] = {pos[0], pos[1], pos[2], pos[3]};
    const bool upright = (pos[0].x == pos[3].x && pos[1].x == pos[2].x && pos[0].y == pos[1].y && pos[2].y == pos[3].y) ||
                         (pos[0].y == pos[3].y && pos[1].y == pos[2].y && pos[0].x == pos[1].x && pos[2].x == pos[3].x);
    if (upright)
        for (Vec2& p : snapped) p = {std::round(p.x), std::round(p.y)};
    const Vec2 (&at)[4] = snapped;
    const int base = static_cast<int>(vertices_.size() - batchVertex_);
    const std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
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
            SDL_RenderGeometry(renderer_, c.handle->handle_, reinterpret_cast<const SDL_Vertex*>(vertices + c.firstVertex),
                               c.vertexCount, indices + c.firstIndex, c.indexCount);
            ++batches_;
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &r);
            break;
        case Command::Kind::Clip: SDL_RenderSetClipRect(renderer_, &r); break;
        case Command::Kind::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
    }
}

void Painter::fill(Rect f, Color color) {
    flush();
    Command c;
    c.kind = Command::Kind::Fill;
    c.r = channel(color.r), c.g = channel(color.g), c.b = channel(color.b), c.a = channel(color.a);
    const SDL_Rect r = pixelRect(f);
    c.x = r.x, c.y = r.y, c.w = r.w, c.h = r.h;
    if (keeping_) commands_.push_back(c);
    else send(c, nullptr, nullptr);
}

void Painter::setClip(std::optional<Rect> f) {
    flush();
    Command c;
    c.kind = f ? Command::Kind::Clip : Command::Kind::NoClip;
    if (f) {
        const SDL_Rect r = pixelRect(*f);
        c.x = r.x, c.y = r.y, c.w = r.w, c.h = r.h;
    }
    if (keeping_) commands_.push_back(c);
    else send(c, nullptr, nullptr);
}

void Painter::beginFrame() {
    // Anything kept of a frame begun before is dropped.
    if (!keeping_) flush();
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
    if (same) changed_.emplace();
    else compareWithLast();
    last_.commands.swap(commands_);
    last_.vertices.swap(vertices_);
    last_.indices.swap(indices_);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
    return !same;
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

void Painter::compareWithLast() {
    changed_.reset();
    const auto& before = last_.commands;
    if (commands_.size() != before.size()) return;
    changed_.emplace();
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& now = commands_[i];
        const Command& was = before[i];
        if (now.kind != was.kind) return changed_.reset();
        if (now.kind == Command::Kind::Clip || now.kind == Command::Kind::NoClip) {
            if (!(now == was)) return changed_.reset();
            continue;
        }
        bool same = now == was;
        if (same && now.kind == Command::Kind::Batch)
            same = std::memcmp(vertices_.data() + now.firstVertex, last_.vertices.data() + was.firstVertex,
                               static_cast<std::size_t>(now.vertexCount) * sizeof(Vertex)) == 0 &&
                   std::equal(indices_.begin() + now.firstIndex, indices_.begin() + now.firstIndex + now.indexCount,
                              last_.indices.begin() + was.firstIndex);
        if (same) continue;
        addChanged({was.x, was.y, was.w, was.h});
        addChanged({now.x, now.y, now.w, now.h});
    }
    // A picture cut by an area's edge would not be drawn as it was: a clipped stretch
    // starts its source at a rounded pixel (a stretched one-pixel picture vanishes). So
    // every area takes in the whole of each picture it touches; fills cut exactly.
    for (bool grew = true; grew && changed_;) {
        grew = false;
        for (const Command& c : commands_) {
            if (c.kind != Command::Kind::Batch) continue;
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
    for (const Command& c : last_.commands) send(c, last_.vertices.data(), last_.indices.data());
}

void Painter::replay(const std::vector<Area>& areas) {
    for (const Area& area : areas) {
        Area clip = area;
        auto clipTo = [this, &clip](const Area& a) {
            clip = a;
            const SDL_Rect r{a.x, a.y, a.w, a.h};
            if (a.w > 0 && a.h > 0) SDL_RenderSetClipRect(renderer_, &r);
        };
        clipTo(area);
        for (const Command& c : last_.commands) {
            switch (c.kind) {
                case Command::Kind::Clip: clipTo(area.within({c.x, c.y, c.w, c.h})); break;
                case Command::Kind::NoClip: clipTo(area); break;
                case Command::Kind::Batch:
                case Command::Kind::Fill:
                    // What lies outside the area (or where an empty clip leaves nothing) is not sent at all.
                    if (clip.within({c.x, c.y, c.w, c.h}).pixels() > 0)
                        send(c, last_.vertices.data(), last_.indices.data());
                    break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
