// Contact sheet of the game's pictures: rasterises every SVG and PNG under the
// assets folder with the same loader the game uses (SDL2_image / nanosvg) and lays
// them out in a labelled grid on a checker background, so the whole art set can be
// reviewed at a glance. Also renders a single SVG to a PNG file (--render), which is
// how the PNG-only pictures of the game are produced.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

struct Options {
    fs::path assets = "assets";
    fs::path out = "build/contact-sheet.png";
    std::string font = kDefaultFont;
    std::vector<std::string> filters;  // path prefixes relative to the assets folder
    int cell = 120;                    // picture area of one cell, in pixels
    int columns = 14;
    double scale = 0;                  // > 0: draw at reference size times this; 0: fit the cell
    int perPage = 0;                   // 0: everything on one page
    bool dark = false;                 // dark checker, for white pictures
    // --render
    std::optional<fs::path> renderIn;
    int renderW = 0, renderH = 0;
};

// Lets unique_ptr free surfaces with SDL's own call, so every early return releases them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The 32-bit format matches the one loadPicture converts to, which the stretch there needs on both
// sides.
Surface makeSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// Reference size of an SVG: its width/height attributes (the loader uses the same numbers).
std::optional<std::pair<double, double>> svgSize(const fs::path& file) {
    std::ifstream in(file);
    // Only the first 4096 bytes are searched, so the whole opening tag has to lie within them; a
    // shorter file is cut to what was read.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    static const std::regex svgTag(R"(<svg[^>]*>)");
    // The leading space keeps stroke-width from matching. Only bare numbers in double quotes
    // count: "24" is read, while "24px" or "100%" gives no size and the picture is reported as
    // failed.
    static const std::regex width(R"(\swidth=\"([0-9.]+)\")");
    static const std::regex height(R"(\sheight=\"([0-9.]+)\")");
    std::smatch tag, w, h;
    if (!std::regex_search(head, tag, svgTag)) return std::nullopt;
    const std::string t = tag.str();
    if (!std::regex_search(t, w, width) || !std::regex_search(t, h, height)) return std::nullopt;
    return std::make_pair(std::stod(w[1]), std::stod(h[1]));
}

Surface loadSvg(const fs::path& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h));
    // The sized SVG loader leaves the stream open, so it is closed here whether or not the load
    // worked.
    SDL_RWclose(rw);
    return s;
}

// Loads a picture so that it fits a box of (boxW, boxH) pixels (or at a fixed scale).
Surface loadPicture(const fs::path& file, const Options& o, int boxW, int boxH, std::string& sizeNote) {
    const bool isSvg = file.extension() == ".svg";
    double refW = 0, refH = 0;
    Surface native;
    // An SVG only gives its size here and is rasterised later at the final size, which keeps it
    // sharp. A PNG has to be loaded to learn its size.
    if (isSvg) {
        auto sz = svgSize(file);
        if (!sz) return nullptr;
        refW = sz->first;
        refH = sz->second;
    } else {
        native.reset(IMG_Load(file.string().c_str()));
        if (!native) return nullptr;
        refW = native->w;
        refH = native->h;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%gx%g", refW, refH);
    sizeNote = buf;
    // The smaller ratio makes both sides fit: 240x60 in a box of 120 gives min(0.5, 2) = 0.5, so
    // 120x30. A fixed scale is capped by the same ratio, so no picture outgrows its cell.
    double k = o.scale > 0 ? o.scale : std::min(boxW / refW, boxH / refH);
    if (o.scale > 0) k = std::min(k, std::min(boxW / refW, boxH / refH));
    // Very thin pictures keep at least one pixel: 1000x2 in a box of 120 has a height of 0.24,
    // which would round to 0.
    const int w = std::max(1, static_cast<int>(std::lround(refW * k)));
    const int h = std::max(1, static_cast<int>(std::lround(refH * k)));
    if (isSvg) return loadSvg(file, w, h);
    Surface conv(SDL_ConvertSurfaceFormat(native.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!conv) return nullptr;
    if (conv->w == w && conv->h == h) return conv;
    Surface scaled = makeSurface(w, h);
    SDL_SoftStretchLinear(conv.get(), nullptr, scaled.get(), nullptr);
    return scaled;
}

// The colour follows the parity of row plus column, counted from the rectangle's corner, so every
// cell starts alike. Squares at the right and bottom edges are cut to fit: a width of 100 ends
// with one of 4 pixels.
void fillChecker(SDL_Surface* dst, const SDL_Rect& r, bool dark) {
    const int sq = 8;
    const Uint32 a = dark ? SDL_MapRGB(dst->format, 0x4A, 0x4F, 0x5C) : SDL_MapRGB(dst->format, 0xEE, 0xEE, 0xEE);
    const Uint32 b = dark ? SDL_MapRGB(dst->format, 0x3C, 0x40, 0x4B) : SDL_MapRGB(dst->format, 0xD6, 0xD6, 0xD6);
    for (int y = r.y; y < r.y + r.h; y += sq)
        for (int x = r.x; x < r.x + r.w; x += sq) {
            SDL_Rect q{x, y, std::min(sq, r.x + r.w - x), std::min(sq, r.y + r.h - y)};
            SDL_FillRect(dst, &q, (((x - r.x) / sq + (y - r.y) / sq) % 2) ? a : b);
        }
}

// One matching prefix is enough. The comparison is plain text, not by folder, so "ui" also lets
// "uikit/a.svg" through.
bool matchesFilter(const std::string& rel, const std::vector<std::string>& filters) {
    if (filters.empty()) return true;
    return std::any_of(filters.begin(), filters.end(),
                       [&](const std::string& f) { return rel.rfind(f, 0) == 0; });
}

std::vector<fs::path> collect(const Options& o) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(o.assets)) {
        if (!e.is_regular_file()) continue;
        const auto ext = e.path().extension();
        if (ext != ".svg" && ext != ".png") continue;
        // Forward slashes on every platform, so the same --only prefix works everywhere.
        const std::string rel = fs::relative(e.path(), o.assets).generic_string();
        if (matchesFilter(rel, o.filters)) files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the cells and pages the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The page number counts from 0 but the file name from 1: page 0 of 3 turns sheet.png into
// sheet-1.png. A single page keeps its name.
fs::path pagePath(const fs::path& out, int page, int pages) {
    if (pages <= 1) return out;
    fs::path p = out;
    p.replace_filename(out.stem().string() + "-" + std::to_string(page + 1) + out.extension().string());
    return p;
}

int writeSheet(const Options& o) {
    const auto files = collect(o);
    if (files.empty()) {
        std::fprintf(stderr, "contact-sheet: no SVG or PNG under %s\n", o.assets.string().c_str());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(o.font.c_str(), 11);
    if (!font) {
        std::fprintf(stderr, "contact-sheet: cannot open font %s: %s\n", o.font.c_str(), TTF_GetError());
        return 1;
    }
    const int pad = 6;
    const int labelH = 30;
    const int cellW = o.cell + 2 * pad;
    const int cellH = o.cell + 2 * pad + labelH;
    const int perPage = o.perPage > 0 ? o.perPage : static_cast<int>(files.size());
    // Rounds up: 30 files at 14 per page give (30 + 13) / 14 = 3 pages, the last with 2 pictures.
    const int pages = (static_cast<int>(files.size()) + perPage - 1) / perPage;
    int failures = 0;
    for (int page = 0; page < pages; ++page) {
        const int first = page * perPage;
        const int count = std::min(perPage, static_cast<int>(files.size()) - first);
        // Fewer pictures than columns make a narrower sheet. There is at least one picture on
        // every page, so cols is never 0 in the division below.
        const int cols = std::min(o.columns, count);
        const int rows = (count + cols - 1) / cols;
        Surface sheet = makeSurface(cols * cellW, rows * cellH);
        SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 0xFA, 0xFA, 0xF7));
        for (int i = 0; i < count; ++i) {
            const fs::path& file = files[static_cast<size_t>(first + i)];
            const int cx = (i % cols) * cellW;
            const int cy = (i / cols) * cellH;
            SDL_Rect box{cx + pad, cy + pad, o.cell, o.cell};
            fillChecker(sheet.get(), box, o.dark);
            std::string sizeNote;
            Surface pic = loadPicture(file, o, o.cell, o.cell, sizeNote);
            std::string label = fs::relative(file, o.assets).generic_string();
            // A picture that cannot be loaded does not stop the sheet: its cell stays an empty
            // checker with a marked label, and the exit code tells of it at the end.
            if (!pic) {
                ++failures;
                std::fprintf(stderr, "contact-sheet: cannot load %s: %s\n", file.string().c_str(), IMG_GetError());
                label += " (FAILED)";
            } else {
                // Blending lets the checker show through transparent parts.
                SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
                // Centres the picture: one of 120x30 in a cell of 120 starts 45 pixels down.
                SDL_Rect at{box.x + (o.cell - pic->w) / 2, box.y + (o.cell - pic->h) / 2, pic->w, pic->h};
                SDL_BlitSurface(pic.get(), nullptr, sheet.get(), &at);
                label += "  " + sizeNote;
            }
            SDL_Color ink{0x5A, 0x3B, 0x22, 0xFF};
            // Wraps with 2 pixels to spare on each side. The text is then cropped to labelH, so a
            // long path cannot run into the cell below.
            Surface text(TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), ink, static_cast<Uint32>(cellW - 4)));
            if (text) {
                SDL_Rect at{cx + 2, cy + pad + o.cell + 2, text->w, std::min(text->h, labelH)};
                SDL_Rect src{0, 0, text->w, std::min(text->h, labelH)};
                SDL_BlitSurface(text.get(), &src, sheet.get(), &at);
            }
        }
        const fs::path out = pagePath(o.out, page, pages);
        if (out.has_parent_path()) fs::create_directories(out.parent_path());
        // Ends the run at the first page that cannot be written; the pages before it stay on disk.
        if (IMG_SavePNG(sheet.get(), out.string().c_str()) != 0) {
            std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
            TTF_CloseFont(font);
            return 1;
        }
        std::printf("%s: %d pictures\n", out.string().c_str(), count);
    }
    TTF_CloseFont(font);
    // The code 2 means the sheet was written but some pictures failed, as opposed to 1, where a
    // sheet is absent.
    return failures ? 2 : 0;
}

// Goes straight from SVG to file, with no checker, label or font. It writes to the same --out path
// as the sheet.
int renderOne(const Options& o) {
    Surface pic = loadSvg(*o.renderIn, o.renderW, o.renderH);
    if (!pic) {
        std::fprintf(stderr, "contact-sheet: cannot load %s: %s\n", o.renderIn->string().c_str(), IMG_GetError());
        return 1;
    }
    if (o.out.has_parent_path()) fs::create_directories(o.out.parent_path());
    if (IMG_SavePNG(pic.get(), o.out.string().c_str()) != 0) {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", o.out.string().c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %dx%d\n", o.out.string().c_str(), pic->w, pic->h);
    return 0;
}

void usage() {
    std::puts(
        "usage: contact-sheet [options]\n"
        "  --assets DIR       resource folder (default assets)\n"
        "  --out FILE         PNG to write (default build/contact-sheet.png; pages get -1, -2, ...)\n"
        "  --only PREFIX      only pictures whose path starts with PREFIX (repeatable)\n"
        "  --cell N           picture area per cell in pixels (default 120)\n"
        "  --columns N        cells per row (default 14)\n"
        "  --scale S          draw at reference size times S instead of fitting the cell\n"
        "  --per-page N       split into pages of N pictures\n"
        "  --dark             dark checker background\n"
        "  --font FILE        label font\n"
        "  --render SVG --size WxH --out PNG   rasterise one SVG to a PNG file");
}

// Returns false only after printing the help, which main treats as success. Bad input throws
// instead, including from stoi and stod when the text is no number.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i on to the value, so the loop does not take it for an option.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
            return argv[++i];
        };
        if (a == "--assets") o.assets = next();
        else if (a == "--out") o.out = next();
        else if (a == "--only") o.filters.push_back(next());
        else if (a == "--cell") o.cell = std::stoi(next());
        else if (a == "--columns") o.columns = std::stoi(next());
        else if (a == "--scale") o.scale = std::stod(next());
        else if (a == "--per-page") o.perPage = std::stoi(next());
        else if (a == "--dark") o.dark = true;
        else if (a == "--font") o.font = next();
        else if (a == "--render") o.renderIn = fs::path(next());
        else if (a == "--size") {
            const std::string v = next();
            // Both numbers must be read: "64x32" gives 2, while "64" gives 1 and is refused.
            if (std::sscanf(v.c_str(), "%dx%d", &o.renderW, &o.renderH) != 2)
                throw std::runtime_error("--size wants WxH");
        } else if (a == "-h" || a == "--help") {
            usage();
            return false;
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    // The layout divides by the column count, so zero must not get through.
    if (o.cell < 16 || o.columns < 1) throw std::runtime_error("--cell must be >= 16 and --columns >= 1");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!parse(argc, argv, o)) return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact-sheet: %s\n", e.what());
        usage();
        return 1;
    }
    // No SDL subsystem is asked for, as everything is drawn into memory surfaces; no window or
    // display is needed.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contact-sheet: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    // Catches file system errors as well, so the libraries are still shut down below. By then the
    // surfaces held in the two functions have been freed.
    try {
        rc = o.renderIn ? renderOne(o) : writeSheet(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact-sheet: %s\n", e.what());
        rc = 1;
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc;
}
