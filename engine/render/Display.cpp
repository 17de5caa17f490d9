#include "engine/render/Display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTiming.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Painter.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/WindowRenderer.h"

namespace engine {

struct Display::Impl {
    DisplayOptions options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* headlessSurface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool softwareWindow = false;
    // Frames are drawn into a texture so that the last one can be read back at any time.
    // It is the renderer's target only while a frame is drawn or read, so that the
    // renderer reports the window's own size at any other time.
    SDL_Texture* frame = nullptr;
    int frameWidth = 0, frameHeight = 0;
    std::unique_ptr<Painter> painter;
    ScreenGeometry geometry;
    bool fullscreen = false;
    // Where the window was before full screen, to go back to.
    SDL_Rect windowed{0, 0, 0, 0};
    Color barColor = Color::black();
    long frames = 0;
    long unchanged = 0;
    long redrawnPixels = 0;
    // With start-up timing on, what the last second of ticks drew, for tools/perf-figures.
    struct Tally {
        int ticks = 0, presented = 0;
        double redrawnShare = 0;
    } tally;
    bool hasFrame = false;
    bool invalid = false;
    /// A window run opens its window at the first frame (see openWindowOverFirstPictures).
    bool windowPending = false;
    long madeInFrame = 0;
    SceneDrawList drawList;
    RasterWorker rasterWorker;
    bool covered = false;
    mutable std::vector<std::uint32_t> snapshot;
    mutable bool snapshotValid = false;

    /// Counts a tick that presented a frame redrawing `share` of it (or none) and logs the
    /// tally once a second's worth of ticks is in.
    void count(bool presented, double share) {
        if (!startupTiming()) return;
        ++tally.ticks;
        if (presented) ++tally.presented, tally.redrawnShare += share;
        if (tally.ticks < 40) return;
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch());
        Log::info("display: " + std::to_string(tally.presented) + " of " + std::to_string(tally.ticks) +
                  " ticks presented, " + std::to_string(tally.redrawnShare * 100.0 / tally.ticks) +
                  " % of the frame redrawn per tick, at monotonic " + std::to_string(ms.count()) + " ms");
        tally = {};
    }

    [[noreturn]] static void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

    void openWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no video device for the game window");
        videoStarted = true;
        timingMark("video started");
        int w = options.width, h = options.height;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (w > usable.w || h > usable.h)) {
            // Keep the portrait shape on desktops smaller than the frame.
            const float k = std::min(static_cast<float>(usable.w) / static_cast<float>(w),
                                     static_cast<float>(usable.h) / static_cast<float>(h));
            w = std::max(1, static_cast<int>(static_cast<float>(w) * k));
            h = std::max(1, static_cast<int>(static_cast<float>(h) * k));
        }
        // Full screen comes after the window, the same way as a toggle, so that leaving it
        // has a window to go back to.
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) fail("cannot open the game window");
        timingMark("window made");
        if (chooseWindowRenderer(std::getenv("CATNAP_RENDERER"), std::getenv("LIBGL_ALWAYS_SOFTWARE")) ==
            WindowRenderer::Software) {
            // Without this SDL would start OpenGL only to ask whether it is accelerated.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            Log::info("drawing the window with the software renderer");
        } else {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) fail("cannot make a renderer for the game window");
        SDL_RendererInfo info;
        softwareWindow = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        timingMark("window and renderer ready");
        followWindow();
        // Full screen as asked for on the command line, or toggled before the window opened.
        if (fullscreen) {
            fullscreen = false;
            setFullscreen(true);
        }
    }

    /// The renderer, the window and SDL's video, whichever of them are there.
    void closeWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        renderer = nullptr;
        window = nullptr;
        videoStarted = false;
    }

    /// A software renderer that draws into our frame texture (its own surface stays unused)
    /// at the size asked for: the headless display, and a window's stand-in until it opens.
    void openInMemory() {
        headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!headlessSurface) fail("cannot make the headless frame");
        renderer = SDL_CreateSoftwareRenderer(headlessSurface);
        if (!renderer) fail("cannot make the headless renderer");
        fullscreen = options.fullscreen;
        geometry = ScreenGeometry::fit(options.width, options.height);
    }

    /// Opens the window at the first frame. SDL's video start is most of the time before a
    /// first frame, so the pictures that frame needs are found first, by keeping the frame as
    /// it would be drawn at the size asked for (on the stand-in, whose textures are dropped),
    /// and rasterised on other threads while the window opens: the first frame then only
    /// uploads them. A window that opens at another size (a smaller screen, a window manager,
    /// a display scale) drops them and makes the pictures it misses at its first frame, as
    /// any frame does.
    void openWindowOverFirstPictures(Context& ctx) {
        RasterBatch batch;
        drawList.collect(ctx);
        painter->setRasterWorker(nullptr, false);  // every missing picture goes into the batch
        painter->setRasterBatch(&batch);
        painter->setProbing(true);  // texts are rendered once, by the frame shown
        drawFrame();
        painter->setProbing(false);
        painter->setRasterBatch(nullptr);
        painter->endFrame();
        timingMark("first pictures asked for");
        struct Rasterizing {
            SDL_Thread* thread = nullptr;
            // Also when the window cannot be opened: the batch's sprites outlive the thread.
            ~Rasterizing() {
                if (thread) SDL_WaitThread(thread, nullptr);
            }
        } rasterizing;
        // Without a thread the first frame makes its pictures itself, as before.
        if (!batch.empty())
            rasterizing.thread = SDL_CreateThread(
                [](void* b) {
                    static_cast<RasterBatch*>(b)->rasterize();
                    return 0;
                },
                "first pictures", &batch);
        const ScreenGeometry guessed = geometry;
        SDL_Renderer* inMemory = std::exchange(renderer, nullptr);
        try {
            openWindow();
        } catch (...) {
            closeWindow();
            renderer = inMemory;
            throw;
        }
        painter.reset();
        SDL_DestroyRenderer(inMemory);
        SDL_FreeSurface(std::exchange(headlessSurface, nullptr));
        windowPending = false;
        painter = std::make_unique<Painter>(renderer);
        if (rasterizing.thread) {
            SDL_WaitThread(std::exchange(rasterizing.thread, nullptr), nullptr);
            timingMark("first pictures rasterised");
            // At another size they would only take room in the sprites' caches.
            if (geometry.width == guessed.width && geometry.height == guessed.height) batch.adopt(*painter);
            timingMark("first pictures uploaded");
        }
    }

    /// A frame texture of the geometry's size; a resize only takes effect here, at the next drawing.
    void makeFrame() {
        if (frame && frameWidth == geometry.width && frameHeight == geometry.height) return;
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              geometry.width, geometry.height);
        if (!made) fail("cannot make the frame texture");
        if (frame) SDL_DestroyTexture(frame);
        frame = made;
        frameWidth = geometry.width;
        frameHeight = geometry.height;
        snapshotValid = false;
        hasFrame = false;
    }

    /// The window's size in its own units and in pixels, as the renderer fills it.
    bool windowSize(int& windowW, int& windowH, int& pixelW, int& pixelH) const {
        SDL_GetWindowSize(window, &windowW, &windowH);
        return windowW > 0 && windowH > 0 && SDL_GetRendererOutputSize(renderer, &pixelW, &pixelH) == 0;
    }

    /// Refits the geometry to the window as it is now.
    void followWindow() {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        if (!windowSize(ww, wh, pw, ph)) return;
        if (ww != geometry.windowWidth || wh != geometry.windowHeight || pw != geometry.width || ph != geometry.height)
            geometry = ScreenGeometry::fit(pw, ph, ww, wh);
    }

    /// The window was `windowW` x `windowH` units when the event being read was sent; the
    /// window may have changed again since, so only its pixel density is read now.
    void windowResized(int windowW, int windowH) {
        if (windowW <= 0 || windowH <= 0) return;
        float densityX = static_cast<float>(geometry.width) / static_cast<float>(geometry.windowWidth);
        float densityY = static_cast<float>(geometry.height) / static_cast<float>(geometry.windowHeight);
        if (window) {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            if (windowSize(ww, wh, pw, ph)) {
                densityX = static_cast<float>(pw) / static_cast<float>(ww);
                densityY = static_cast<float>(ph) / static_cast<float>(wh);
            }
        }
        geometry = ScreenGeometry::fit(static_cast<int>(std::lround(static_cast<float>(windowW) * densityX)),
                                       static_cast<int>(std::lround(static_cast<float>(windowH) * densityY)), windowW,
                                       windowH);
    }

    /// Whether a window manager put a frame around the window. Without one nobody answers a
    /// request for full screen, so the window has to cover the screen by itself.
    bool framedByWindowManager() const {
        int top = 0, left = 0, bottom = 0, right = 0;
        return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right) != 0;
    }

    void coverScreen() const {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return;
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
    }

    /// Back to the size and place the window had; window managers mostly do this
    /// themselves, and anything they left is put right.
    void restoreWindowed() const {
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(window, &w, &h);
        const bool resize = w != windowed.w || h != windowed.h;
        if (resize) SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_GetWindowPosition(window, &x, &y);
        if (x != windowed.x || y != windowed.y) SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }

    void setFullscreen(bool on) {
        if (fullscreen == on) return;
        if (!window) {
            fullscreen = on;
            return;
        }
        if (on) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
            if (!framedByWindowManager()) coverScreen();
        }
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::warning(std::string("cannot change full screen: ") + SDL_GetError());
            if (on) restoreWindowed();
        } else {
            fullscreen = on;
            if (!on) restoreWindowed();
        }
        followWindow();
    }

    void readFrame() const {
        if (snapshotValid) return;
        snapshot.assign(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight), 0);
        SDL_SetRenderTarget(renderer, frame);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, snapshot.data(), frameWidth * 4) != 0)
            Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        SDL_SetRenderTarget(renderer, nullptr);
        // The frame is opaque; blending rounds its alpha a little below full.
        for (auto& px : snapshot) px |= 0xFF000000u;
        snapshotValid = true;
    }

    void clear() {
        const ScreenGeometry& g = geometry;
        const Rect area = g.screenRectToFrame(g.gameArea);
        const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
        const Rect bars[4] = {{0, 0, w, area.y},
                              {0, area.y + area.h, w, h - area.y - area.h},
                              {0, area.y, area.x, area.h},
                              {area.x + area.w, area.y, w - area.x - area.w, area.h}};
        for (const Rect& r : bars)
            if (r.w > 0 && r.h > 0) painter->fill(r, barColor);
        // Most frames have a camera that clears the whole area anyway.
        const bool covered = std::any_of(drawList.cameras().begin(), drawList.cameras().end(), [](const Camera* c) {
            return c->clearFlags == Camera::ClearFlags::SolidColor &&
                   (c->fillsFrame || (c->viewport.x <= 0 && c->viewport.y <= 0 && c->viewport.x + c->viewport.w >= 1 &&
                                      c->viewport.y + c->viewport.h >= 1));
        });
        if (!covered) painter->fill(area, barColor);
    }

    /// Keeps the frame of what drawList collected (see Painter::beginFrame).
    void drawFrame() {
        const ScreenGeometry& g = geometry;
        painter->beginFrame();
        painter->setClip(std::nullopt);
        clear();
        drawWorld();
        painter->setClip(g.screenRectToFrame(g.gameArea));
        for (ScreenLayer* layer : drawList.layers()) layer->prepareLayer(g);
        for (ScreenLayer* layer : drawList.layers()) layer->drawLayer(*painter, g);
        painter->setClip(std::nullopt);
    }

    void drawWorld() {
        const ScreenGeometry& g = geometry;
        const Rect frameRect{0, 0, static_cast<float>(g.width), static_cast<float>(g.height)};
        for (Camera* cam : drawList.cameras()) {
            const Rect r = g.screenRectToFrame(cam->pixelRect(g));
            const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
            const float x1 = std::min(r.x + r.w, frameRect.w), y1 = std::min(r.y + r.h, frameRect.h);
            if (x1 <= x0 || y1 <= y0) continue;
            const Rect clip{x0, y0, x1 - x0, y1 - y0};
            painter->setClip(clip);
            if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
                Color bg = cam->backgroundColor;
                bg.a = 1;
                painter->fill(clip, bg);
            }
            const WorldView view{*painter, *cam, cam->worldToFrame(g)};
            for (const auto& item : drawList.items())
                if (cam->cullingMask & (1u << (item.renderer->renderLayer & 31))) item.renderer->draw(view, item.world);
            painter->flush();
        }
    }
};

Display::Display(DisplayOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    try {
        impl_->openInMemory();
        impl_->windowPending = !impl_->options.headless;
        if (!impl_->windowPending) impl_->makeFrame();
        impl_->painter = std::make_unique<Painter>(impl_->renderer);
        impl_->painter->setRepeatable(impl_->options.headless);
    } catch (...) {
        impl_->closeWindow();
        if (impl_->headlessSurface) SDL_FreeSurface(impl_->headlessSurface);
        throw;
    }
}

Display::~Display() {
    impl_->painter.reset();
    if (impl_->frame) SDL_DestroyTexture(impl_->frame);
    impl_->closeWindow();
    if (impl_->headlessSurface) SDL_FreeSurface(impl_->headlessSurface);
}

void Display::attach(Context& ctx) { ctx.provide<Display>(this); }
void Display::detach(Context& ctx) {
    if (ctx.service<Display>() == this) ctx.provide<Display>(static_cast<Display*>(nullptr));
}

void Display::render(Context& ctx) {
    Impl& d = *impl_;
    if (d.windowPending) d.openWindowOverFirstPictures(ctx);
    // Draws for the window as it is now, also when its size event is still to come;
    // input read later converts with this same geometry.
    if (d.window) d.followWindow();
    d.makeFrame();
    d.drawList.collect(ctx);
    // Sprites missing at their sizes are gathered on a first pass and rasterised together.
    RasterBatch batch;
    d.painter->setRasterWorker(&d.rasterWorker, d.covered);
    d.painter->setRasterBatch(&batch);
    d.drawFrame();
    d.painter->setRasterBatch(nullptr);
    d.madeInFrame = static_cast<long>(batch.size());
    if (!batch.empty()) {
        batch.run(*d.painter);
        d.drawFrame();
    }
    const bool changed = d.painter->endFrame();
    // A frame like the one on the screen is neither drawn nor shown again.
    if (!changed && d.hasFrame && !d.invalid) {
        ++d.unchanged;
        d.count(false, 0);
        return;
    }
    // Over the frame shown, only the places that changed are drawn again (clouds drifting
    // over a still garden), unless most of it changed anyway.
    const Painter::Area frameArea{0, 0, d.frameWidth, d.frameHeight};
    const long whole = frameArea.pixels();
    long redrawn = whole;
    std::vector<Painter::Area> areas;
    if (const auto& changed = d.painter->changedAreas(); changed && d.hasFrame && !d.invalid) {
        redrawn = 0;
        for (const Painter::Area& a : *changed)
            if (const Painter::Area in = a.within(frameArea); in.pixels() > 0) {
                areas.push_back(in);
                redrawn += in.pixels();
            }
        if (redrawn * 10 > whole * 6) redrawn = whole;
    }
    d.invalid = false;
    SDL_SetRenderTarget(d.renderer, d.frame);
    if (redrawn < whole) d.painter->replay(areas);
    else d.painter->replay();
    d.redrawnPixels = redrawn;
    d.count(true, static_cast<double>(redrawn) / static_cast<double>(whole));
    d.snapshotValid = false;
    d.hasFrame = true;
    ++d.frames;
    SDL_SetRenderTarget(d.renderer, nullptr);
    if (d.window) {
        // The software renderer's window keeps its picture between frames: only what was
        // drawn again goes over. Other renderers start each frame on an undefined picture.
        int outW = 0, outH = 0;
        if (redrawn < whole && d.softwareWindow && SDL_GetRendererOutputSize(d.renderer, &outW, &outH) == 0 &&
            outW == d.frameWidth && outH == d.frameHeight) {
            for (const Painter::Area& a : areas) {
                const SDL_Rect r{a.x, a.y, a.w, a.h};
                SDL_RenderCopy(d.renderer, d.frame, &r, &r);
            }
        } else {
            SDL_RenderCopy(d.renderer, d.frame, nullptr, nullptr);
        }
        if (d.frames == 1) timingMark("first frame drawn");
        SDL_RenderPresent(d.renderer);
    }
    // On the screen (or, headless, complete in memory).
    if (d.frames == 1) timingMark("first frame presented");
}

void Display::invalidate() { impl_->invalid = true; }

void Display::setCovered(bool covered) { impl_->covered = covered; }
bool Display::covered() const { return impl_->covered; }
void Display::prepare(const Sprite& sprite, Vec2 layoutSize) {
    const ScreenGeometry& g = impl_->geometry;
    const float perLayoutUnit = g.gameArea.w / ScreenGeometry::kLayoutSize.x;
    const Vec2 size = sprite.size();
    if (size.x <= 0 || size.y <= 0) return;
    prepareScaled(sprite, std::max(layoutSize.x * perLayoutUnit / size.x, layoutSize.y * perLayoutUnit / size.y));
}

void Display::prepareScaled(const Sprite& sprite, float pixelsPerReferencePixel) {
    if (!(pixelsPerReferencePixel > 0)) return;
    sprite.prepare(*impl_->painter, impl_->rasterWorker, pixelsPerReferencePixel);
}

bool Display::rasterizingAhead() const { return !impl_->rasterWorker.idle(); }
std::size_t Display::preparedBytes() const { return impl_->rasterWorker.readyBytes(); }

void Display::saveScreenshot(const std::filesystem::path& file) {
    if (!impl_->hasFrame) throw std::runtime_error("cannot save " + file.string() + ": no frame has been drawn yet");
    impl_->readFrame();
    PixelImage img{impl_->frameWidth, impl_->frameHeight, impl_->snapshot};
    image_codec::savePng(img, file);
}

Color Display::readPixel(int x, int y) const {
    const Impl& d = *impl_;
    if (x < 0 || y < 0 || x >= d.frameWidth || y >= d.frameHeight) return Color::clear();
    d.readFrame();
    const std::uint32_t px = d.snapshot[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.frameWidth) +
                                        static_cast<std::size_t>(x)];
    auto ch = [px](int shift) { return static_cast<float>((px >> shift) & 0xFF) / 255.0f; };
    return {ch(16), ch(8), ch(0), ch(24)};
}

long Display::framesDrawn() const { return impl_->frames; }
long Display::framesUnchanged() const { return impl_->unchanged; }
long Display::pixelsRedrawn() const { return impl_->redrawnPixels; }
long Display::picturesMadeInFrame() const { return impl_->madeInFrame; }
int Display::pixelWidth() const { return impl_->geometry.width; }
int Display::pixelHeight() const { return impl_->geometry.height; }
const ScreenGeometry& Display::geometry() const { return impl_->geometry; }

void Display::setFullscreen(bool on) { impl_->setFullscreen(on); }

bool Display::fullscreen() const { return impl_->fullscreen; }

void Display::resized(int windowWidth, int windowHeight) { impl_->windowResized(windowWidth, windowHeight); }

void Display::setBarColor(Color c) { impl_->barColor = c; }
bool Display::headless() const { return impl_->options.headless; }
SDL_Window* Display::window() const { return impl_->window; }
Painter& Display::painter() { return *impl_->painter; }

}  // namespace engine
