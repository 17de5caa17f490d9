#include "engine/app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/app/StopSignals.h"
#include "engine/app/TreeDump.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTiming.h"
#include "engine/resources/Resources.h"
#include "engine/storage/FolderSyncGroup.h"
#include "engine/storage/PlainFile.h"
#include "engine/storage/Settings.h"

namespace engine {

App::App(AppOptions options, std::unique_ptr<AppHost> host)
    : options_(std::move(options)), host_(std::move(host)), ctx_(std::make_unique<Context>()) {
    timingMark("host ready");
    ctx_->makeCurrent();
    tweens_ = std::make_unique<tween::TweenManager>(*ctx_);
    ctx_->provide<App>(this);
    ctx_->provide<Input>(&input_);
    http_ = std::make_unique<HttpClient>([ctx = ctx_.get()](std::function<void()> done) { ctx->post(std::move(done)); });
    ctx_->provide<HttpClient>(http_.get());
    // Headless runs keep time by their frames, so a script plays the same game on any machine.
    if (options_.headless) ctx_->setClock(std::make_unique<FrameClock>(options_.now.value_or(SystemClock().now()), ctx_->time()));
    else if (options_.now) ctx_->setClock(std::make_unique<OffsetClock>(*options_.now));
    if (options_.seed) {
        ctx_->random().seed(*options_.seed);
        ctx_->effectsRandom().seed(*options_.seed ^ 0x9E3779B9u);
    }
    if (options_.dataDir) {
        std::filesystem::create_directories(*options_.dataDir);
        ctx_->setSettings(std::make_unique<Settings>(*options_.dataDir / "settings.json"));
    }
    if (options_.inputScript) script_ = InputScript::load(*options_.inputScript);
    host_->attach(*ctx_);
}

App::~App() {
    FolderSyncGroup::waitForRetired();  // the old backups the last pause left to delete
    ctx_->provide<HttpClient>(nullptr);
    http_.reset();  // joins the worker before the queue it posts to goes
    host_->detach(*ctx_);
    tweens_.reset();
    ctx_.reset();
}

void App::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) input_.reset();
    Log::info(paused ? "the app went to the background" : "the app came back");
    // What the game saves on the way to the background reaches the disk together.
    FolderSyncGroup saving;
    ctx_->broadcastPause(paused);
}

void App::automationAfterDraw(long frame) {
    // A failed output is reported once and the run goes on (later outputs may still be
    // written), but it ends with a failure code: a script must not take it for success.
    auto attempt = [this, frame](const char* what, const std::function<void()>& write) {
        drawnFrames_.insert(frame);
        try {
            write();
        } catch (const std::exception& e) {
            Log::error(std::string("the ") + what + " was not saved: " + e.what());
            outputFailed_ = true;
        }
    };
    for (auto& s : options_.screenshots)
        if (s.frame == frame) attempt("screenshot", [&] { host_->saveScreenshot(s.path); });
    for (auto& d : options_.dumps)
        if (d.frame == frame)
            attempt("tree dump", [&] {
                // Broken UTF-8 in a text shows as U+FFFD rather than costing the whole dump.
                const auto text = dumpTree(*ctx_).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
                writeWholeFile(d.path, text + '\n');
            });
}

void App::reportOutputsNotTaken() {
    // Frames spent in the background draw nothing, and a run can end early (closed,
    // paused for good): an output asked for then was never made, which is a failure too.
    for (auto [what, list] : {std::pair{"screenshot", &options_.screenshots}, std::pair{"tree dump", &options_.dumps}})
        for (const auto& at : *list)
            if (!drawnFrames_.count(at.frame)) {
                Log::error(std::string("the ") + what + " " + at.path.string() + " was not saved: frame " +
                           std::to_string(at.frame) + (at.frame > loopFrame_ ? " was never reached" : " was spent in the background"));
                outputFailed_ = true;
            }
}

void App::step() {
    ++loopFrame_;
    const long f = loopFrame_;
    host_->pollEvents(input_);
    if (host_->quitRequested() || StopSignals::requested()) quit_ = true;
    if (auto p = host_->takePauseRequest()) setPaused(*p);
    if (std::count(options_.pauseFrames.begin(), options_.pauseFrames.end(), f)) setPaused(true);
    if (std::count(options_.resumeFrames.begin(), options_.resumeFrames.end(), f)) setPaused(false);
    if (paused_) return;  // in the background nothing runs
    if (script_)
        script_->apply(f, input_, [this](Vec2 p) { return host_->layoutToScreen(p); },
                       [this] { host_->toggleFullscreen(); });
    float dt = 1.0f / static_cast<float>(targetFps_);
    const float fixedStep = options_.dt > 0 ? options_.dt : options_.headless ? dt : 0;
    ctx_->time().setFixedStep(fixedStep);
    auto now = std::chrono::steady_clock::now();
    float real = loopFrame_ == 1 ? dt : std::chrono::duration<float>(now - lastFrameTime_).count();
    lastFrameTime_ = now;
    input_.beginFrame(fixedStep > 0 ? fixedStep : std::min(real, 0.1f));
    ctx_->update(std::min(real, 0.1f));
    host_->render(*ctx_);
    if (loopFrame_ == 1) timingMark("devices opened after the first frame");
    const auto drawn = std::chrono::steady_clock::now();
    automationAfterDraw(f);
    const auto ending = std::chrono::steady_clock::now();
    ctx_->endFrame();
    if (startupTiming()) {
        // Frames over their share of a second are the hitches a player sees: the update, the
        // drawing and the end of the frame (where a scene loads), without screenshots and dumps.
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>((drawn - now) + (end - ending)).count();
        if (ms > 1000.0 / targetFps_ || everyFrameTiming())
            Log::info("frame " + std::to_string(f) + " took " + std::to_string(ms) + " ms, ended at monotonic " +
                      std::to_string(std::chrono::duration<double, std::milli>(end.time_since_epoch()).count()) + " ms");
    }
}

int App::run(int startScene) {
    int scene = options_.scene.value_or(startScene);
    if (scene < 0 || scene >= ctx_->scenes().sceneCount()) {
        Log::error("there is no scene " + std::to_string(scene));
        return 2;
    }
    StopSignals::install();
    ctx_->scenes().loadImmediately(scene);
    timingMark("first scene loaded");
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!quit_) {
        step();
        if (options_.frames > 0 && loopFrame_ >= options_.frames) break;
        // Paused with no return scheduled: a phone would keep the app in the background
        // until it is killed; a scripted run ends here.
        if (paused_ && std::none_of(options_.resumeFrames.begin(), options_.resumeFrames.end(),
                                    [this](long r) { return r > loopFrame_; }) &&
            (options_.headless || !options_.pauseFrames.empty()))
            break;
        if (quit_ && !paused_) {
            // Closing the window ends the app the way a phone's system does: it goes to
            // the background first, so the game can keep what the player was doing.
            setPaused(true);
            break;
        }
        if (!options_.headless) {
            next += std::chrono::microseconds(1000000 / targetFps_);
            auto now = clock::now();
            if (next < now - std::chrono::milliseconds(250)) next = now;  // fell far behind: don't race to catch up
            std::this_thread::sleep_until(next);
        }
    }
    reportOutputsNotTaken();
    return outputFailed_ ? 1 : 0;
}

}  // namespace engine
