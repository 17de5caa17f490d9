#include "engine/app/DesktopHost.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/input/InputPump.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/DesktopShare.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessShare.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiEventSystem.h"

#include <cstdlib>
#include <random>

namespace engine {

DesktopHost::DesktopHost(const AppOptions& options, std::filesystem::path assets, std::filesystem::path dataDir)
    : options_(options), assets_(std::move(assets)), dataDir_(std::move(dataDir)) {
    DisplayOptions d;
    d.headless = options.headless;
    d.width = options.width;
    d.height = options.height;
    d.fullscreen = options.fullscreen;
    d.title = "Catnap Blocks";
    display_ = std::make_unique<Display>(d);
    pump_ = std::make_unique<InputPump>();
    pump_->follow(display_->geometry());
    audio_ = std::make_unique<AudioSystem>(options.headless);
    device_ = std::make_unique<Device>();
    if (options.lang) {
        // The language asked for wins over the machine's; the game falls back from one it has no texts in.
        if (auto lang = parseLanguage(*options.lang)) device_->overrides.language = *lang;
        else Log::warning("--lang " + *options.lang + " names no language; using the device language");
    }
    device_->setScreenSize(display_->pixelWidth(), display_->pixelHeight());
    urls_ = std::make_unique<UrlOpener>(options.headless);
    if (options.headless) share_ = std::make_unique<HeadlessShare>();
    else share_ = std::make_unique<DesktopShare>(dataDir_);
    vibration_ = std::make_unique<Vibration>(options.headless);
    control_ = std::make_unique<AppControl>();
    fonts_ = std::make_unique<FontLibrary>();
    fonts_->addSearchDirectory(assets_ / "fonts");  // the game's own fonts, before the system's

    pump_->onToggleFullscreen = [this] { toggleFullscreen(); };
    pump_->onResize = [this](int w, int h) {
        display_->resized(w, h);
        device_->setScreenSize(display_->pixelWidth(), display_->pixelHeight());
    };
    pump_->onPause = [this](bool paused) { audio_->setPaused(paused); };
    pump_->onExposed = [this] { display_->invalidate(); };
    if (options.adsFile) {
        try {
            adsSettings_ = ads::AdNetworkSettings::readFile(*options.adsFile);
        } catch (const ResourceError& e) {
            throw OptionError(std::string("--ads: ") + e.what());
        }
    }
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::attach(Context& ctx) {
    auto& res = ctx.resources();
    res.addRoot(assets_);
    registerRenderResources(res);
    registerAudioResources(res, *audio_);
    display_->attach(ctx);
    audio_->install(ctx);
    vibration_->install(ctx);
    ctx.provide<InputPump>(pump_.get());
    ctx.provide<Device>(device_.get());
    ctx.provide<UrlOpener>(urls_.get());
    ctx.provide<Share>(share_.get());
    ctx.provide<AppControl>(control_.get());
    ctx.provide<FontLibrary>(fonts_.get());
    ui_ = std::make_unique<UiEventSystem>(ctx);
    attachAdNetwork(ctx);
}

void DesktopHost::attachAdNetwork(Context& ctx) {
    ads::AdNetworkSettings settings;
    if (adsSettings_) settings = *adsSettings_;
    else if (auto shipped = ctx.resources().tryRead(ads::AdNetworkSettings::RESOURCE, ads::AdNetworkSettings::read))
        settings = *shipped;
    settings.applyVideoShortcut(std::getenv(ads::AdNetworkSettings::VIDEO_ENV));
    const std::uint32_t seed = options_.seed ? *options_.seed ^ 0xAD5EEDu : std::random_device{}();
    // Headless runs count the frames' time, so a run repeats exactly.
    ads_ = ads::SimulatedAdNetwork::create(
        ctx, std::move(settings), seed, options_.headless ? ads::SimulatedAdNetwork::Clock::Frames : ads::SimulatedAdNetwork::Clock::Wall);
}

void DesktopHost::detach(Context& ctx) {
    // The network's thread ends before the clients it calls back go; what it still had queued is dropped.
    if (ads_) ads_->shutdown();
    // Scenes go first so that nothing plays or draws through services that are leaving.
    for (auto* r : ctx.roots()) ctx.destroyImmediate(r);
    ui_.reset();
    vibration_->uninstall(ctx);
    audio_->uninstall(ctx);
    display_->detach(ctx);
    ctx.provide<InputPump>(nullptr);
    ctx.provide<Device>(nullptr);
    ctx.provide<UrlOpener>(nullptr);
    ctx.provide<Share>(nullptr);
    ctx.provide<AppControl>(nullptr);
    ctx.provide<FontLibrary>(nullptr);
    ads_.reset();
}

void DesktopHost::pollEvents(Input& input) { pump_->pump(input); }

bool DesktopHost::quitRequested() const { return pump_->quitRequested() || control_->quitRequested(); }

std::optional<bool> DesktopHost::takePauseRequest() { return pump_->takePauseRequest(); }

void DesktopHost::render(Context& ctx) {
    display_->render(ctx);
    control_->setWindow(display_->window());  // the first frame opens it
    // The sound device is looked for, and game controllers and the rumble device are opened
    // (about 2 and 3 ms), once the first frame is on the screen; controllers plugged in then
    // arrive at the next frame.
    audio_->openDevice();
    vibration_->openDevice();
    pump_->usePads(!options_.headless);
    // The display may have followed a change of size that no event reported.
    device_->setScreenSize(display_->pixelWidth(), display_->pixelHeight());
}

void DesktopHost::saveScreenshot(const std::filesystem::path& file) { display_->saveScreenshot(file); }

Vec2 DesktopHost::layoutToScreen(Vec2 layout) const { return display_->layoutToScreen(layout); }

void DesktopHost::toggleFullscreen() { display_->setFullscreen(!display_->fullscreen()); }

}  // namespace engine
