#include "engine/render/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/storage/PlainFile.h"

namespace engine::image_codec {
namespace {

PixelImage fromSurface(SDL_Surface* s) {
    PixelImage img;
    img.width = s->w;
    img.height = s->h;
    img.argb.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    if (!SDL_ISPIXELFORMAT_INDEXED(s->format->format) && !SDL_HasColorKey(s)) {
        // Straight into the image (rasterised SVGs, most PNGs): no second surface in between.
        SDL_LockSurface(s);
        const int converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                                                SDL_PIXELFORMAT_ARGB8888, img.argb.data(), s->w * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        if (converted != 0) throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
        return img;
    }
    // A palette or a colour key becomes alpha through a converted copy.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(img.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(conv->w),
                    static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch,
                    static_cast<std::size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

// The root element's attributes are read by hand: this runs for every sprite loaded and
// every band rasterised, and a regular expression is built anew each time.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

/// Where attribute `name` starts in `tag` (at its start or after white space, followed by
/// `=` and a quoted value), with the value between its quotes; nothing when it is not there.
struct Attribute {
    std::size_t start, end;  ///< of the whole `name = "value"`
    std::string_view value;
};
std::optional<Attribute> findAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at > 0 && !isSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return Attribute{at, close + 1, tag.substr(i + 1, close - i - 1)};
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
    return v;
}

/// A whole number or decimal fraction without sign or exponent ("12", "0.5", ".5").
std::optional<double> plainNumber(std::string_view v) {
    const std::size_t dot = v.find('.');
    const bool digits = !v.empty() && v.back() != '.' && v.find_first_not_of("0123456789.") == std::string_view::npos &&
                        (dot == std::string_view::npos || v.find('.', dot + 1) == std::string_view::npos);
    if (!digits) return std::nullopt;
    return std::strtod(std::string(v).c_str(), nullptr);
}

/// A number as a viewBox may write it (a sign and an exponent allowed).
std::optional<double> anyNumber(std::string_view v) {
    if (v.empty() || v.find_first_not_of("-+0123456789.eE") != std::string_view::npos) return std::nullopt;
    const std::string text(v);
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return d;
}

/// The four numbers of a viewBox, separated by white space or commas.
std::optional<std::array<std::string_view, 4>> viewBoxParts(std::string_view tag) {
    const auto a = findAttribute(tag, "viewBox");
    if (!a) return std::nullopt;
    constexpr const char* kSeparators = " \t\n\r\f\v,";
    const std::string_view v = a->value;
    std::array<std::string_view, 4> parts;
    std::size_t n = 0;
    for (std::size_t i = v.find_first_not_of(kSeparators); i != std::string_view::npos;
         i = v.find_first_not_of(kSeparators, std::min(v.size(), v.find_first_of(kSeparators, i)))) {
        if (n == parts.size()) return std::nullopt;
        parts[n++] = v.substr(i, v.find_first_of(kSeparators, i) - i);
    }
    if (n != parts.size()) return std::nullopt;
    return parts;
}

std::optional<float> lengthAttribute(std::string_view tag, const char* name) {
    // Only plain numbers and px: the sprites are drawn in reference pixels.
    const auto a = findAttribute(tag, name);
    if (!a) return std::nullopt;
    std::string_view v = trimmed(a->value);
    if (v.size() >= 2 && v.substr(v.size() - 2) == "px") v = trimmed(v.substr(0, v.size() - 2));
    const auto n = plainNumber(v);
    if (!n) return std::nullopt;
    return static_cast<float>(*n);
}

}  // namespace

std::optional<Vec2> svgSize(std::string_view svg) {
    const auto start = svg.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    const auto end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(start + 4, end - start - 4);
    auto w = lengthAttribute(tag, "width");
    auto h = lengthAttribute(tag, "height");
    if (!w && !h) {
        // viewBox="min-x min-y width height": the last two give the size.
        if (const auto parts = viewBoxParts(tag)) {
            const auto vw = plainNumber((*parts)[2]), vh = plainNumber((*parts)[3]);
            if (anyNumber((*parts)[0]) && anyNumber((*parts)[1]) && vw && vh) {
                w = static_cast<float>(*vw);
                h = static_cast<float>(*vh);
            }
        }
    }
    if (!w || !h || !std::isfinite(*w) || !std::isfinite(*h) || *w <= 0 || *h <= 0) return std::nullopt;
    return Vec2{*w, *h};
}

namespace {
/// The SVG rasterised into a surface of at most `width` x `height` pixels (its own format).
SDL_Surface* rasterizeSurface(const std::string& svg, int width, int height) {
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > kMaxRasterPixels)
        throw std::runtime_error("will not rasterise an SVG into " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) throw std::runtime_error(std::string("cannot rasterise the SVG: ") + IMG_GetError());
    return s;
}
}  // namespace

PixelImage rasterizeSvg(const std::string& svg, int width, int height) { return fromSurface(rasterizeSurface(svg, width, height)); }

namespace {
/// The scale the rasteriser takes from the size asked for.
float rasterScale(float svgWidth, float svgHeight, int width, int height) {
    if (width > 0 && height > 0)
        return std::min(static_cast<float>(width) / svgWidth, static_cast<float>(height) / svgHeight);
    return width > 0 ? static_cast<float>(width) / svgWidth : height > 0 ? static_cast<float>(height) / svgHeight : 1.0f;
}
}  // namespace

std::optional<std::pair<int, int>> svgRasterSize(std::string_view svg, int width, int height) {
    const auto size = svgSize(svg);
    if (!size) return std::nullopt;
    const float scale = rasterScale(size->x, size->y, width, height);
    return std::pair{static_cast<int>(std::ceil(size->x * scale)), static_cast<int>(std::ceil(size->y * scale))};
}

namespace {
/// The SVG of rows `firstRow` .. `firstRow + rows` of what rasterizeSvg(svg, width, height)
/// makes, and the whole picture's width; nothing when only the whole can be made.
std::optional<std::pair<std::string, int>> bandSvg(const std::string& svg, int width, int height, int firstRow, int rows) {
    const auto start = svg.find("<svg");
    const auto end = start == std::string::npos ? start : svg.find('>', start);
    if (end == std::string::npos || rows <= 0) return std::nullopt;
    const std::string_view tag = std::string_view(svg).substr(start + 4, end - start - 4);
    const auto w = lengthAttribute(tag, "width"), h = lengthAttribute(tag, "height");
    const auto parts = viewBoxParts(tag);
    if (!w || !h || *w <= 0 || *h <= 0 || !parts) return std::nullopt;
    std::array<double, 4> box{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = anyNumber((*parts)[i]);
        if (!n) return std::nullopt;
        box[i] = *n;
    }
    const double vx = box[0], vy = box[1], vw = box[2], vh = box[3];
    if (vw <= 0 || vh <= 0 || std::abs(vw / vh - *w / *h) > 1e-6 * (vw / vh)) return std::nullopt;  // stretched: whole only
    const float scale = rasterScale(*w, *h, width, height);
    const int wholeWidth = static_cast<int>(std::ceil(*w * scale));
    // The rows as a picture of their own: the same scale, the viewBox cut to their band.
    const double unitsPerRow = vh / (static_cast<double>(*h) * scale);
    char root[256];
    std::snprintf(root, sizeof root, R"(<svg xmlns="http://www.w3.org/2000/svg" width="%.9g" height="%.9g" viewBox="%.9g %.9g %.9g %.9g")",
                  static_cast<double>(*w), rows / static_cast<double>(scale), vx, vy + firstRow * unitsPerRow, vw,
                  rows * unitsPerRow);
    std::string band = root;
    // Everything after the root's own attributes stays; a second xmlns would be an error.
    std::string rest(tag);
    for (const char* name : {"width", "height", "viewBox", "xmlns"})
        while (const auto a = findAttribute(rest, name)) rest.erase(a->start, a->end - a->start);
    band += " " + rest + svg.substr(end);
    return std::pair{std::move(band), wholeWidth};
}
}  // namespace

namespace {
/// Converts the surface (freed here) into rows `firstRow` .. `firstRow + rows` of `into`, as
/// far as both reach.
void convertInto(SDL_Surface* s, PixelImage& into, int firstRow, int rows) {
    const int copyW = std::min(into.width, s->w), copyH = std::min({rows, s->h, into.height - firstRow});
    int converted = 0;
    if (copyW > 0 && copyH > 0 && firstRow >= 0) {
        SDL_LockSurface(s);
        converted = SDL_ConvertPixels(copyW, copyH, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                                      into.argb.data() + static_cast<std::size_t>(firstRow) * static_cast<std::size_t>(into.width),
                                      into.width * 4);
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    if (converted != 0) throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
}
}  // namespace

std::optional<PixelImage> rasterizeSvgRows(const std::string& svg, int width, int height, int firstRow, int rows) {
    const auto band = bandSvg(svg, width, height, firstRow, rows);
    if (!band) return std::nullopt;
    PixelImage out{band->second, rows, std::vector<std::uint32_t>(static_cast<std::size_t>(band->second) * rows, 0)};
    // The band's own aspect gives the same scale.
    convertInto(rasterizeSurface(band->first, out.width, rows), out, 0, rows);
    return out;
}

bool rasterizeSvgRowsInto(const std::string& svg, int width, int height, int firstRow, int rows, PixelImage& into) {
    const auto band = bandSvg(svg, width, height, firstRow, rows);
    if (!band) return false;
    convertInto(rasterizeSurface(band->first, band->second, rows), into, firstRow, rows);
    return true;
}

namespace {
/// Decodes from `rw` (closed here); `name` names the picture in errors.
PixelImage decodeRW(SDL_RWops* rw, const std::string& name, long long maxPixels) {
    // A PNG names its size in its first bytes: refuse a huge one before decoding asks for the memory.
    unsigned char head[24] = {};
    const bool png = SDL_RWread(rw, head, 1, sizeof head) == sizeof head &&
                     std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (png) {
        auto be32 = [&](int at) {
            return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
        };
        const long long w = be32(16), h = be32(20);
        if (w * h > maxPixels) {
            SDL_RWclose(rw);
            throw std::runtime_error("will not decode " + name + ": " + std::to_string(w) + " x " +
                                     std::to_string(h) + " pixels is more than a picture may have");
        }
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) throw std::runtime_error("cannot decode " + name + ": " + IMG_GetError());
    return fromSurface(s);
}
}  // namespace

PixelImage decodeFile(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) throw std::runtime_error("cannot open " + file.filename().string() + ": " + SDL_GetError());
    return decodeRW(rw, file.filename().string(), kMaxRasterPixels);
}

PixelImage decodePng(const std::string& bytes, const std::string& name, long long maxPixels) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        throw std::runtime_error("cannot decode " + name + ": it is not a PNG");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error("cannot read " + name + ": " + SDL_GetError());
    return decodeRW(rw, name, std::min(maxPixels, kMaxRasterPixels));
}

std::string encodePng(const PixelImage& img) {
    if (img.width <= 0 || img.height <= 0 ||
        img.argb.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
        throw std::runtime_error("there is no picture to encode");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.argb.data()), img.width, img.height,
                                                        32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    // Encoded into memory, so the file itself is written (and checked) in one place.
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    const bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
    return out;
}

void savePng(const PixelImage& img, const std::filesystem::path& file) { writeWholeFile(file, encodePng(img)); }

}  // namespace engine::image_codec
