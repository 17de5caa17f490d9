#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "engine/app/AppHost.h"
#include "engine/app/AppOptions.h"
#include "engine/app/InputScript.h"
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// The frame loop: input, update, draw, end of frame, then sleep until the next frame
/// is due. Headless runs use a fixed time step and never sleep. The command line's
/// automation (scripted input, screenshots, tree dumps, pause and resume) happens here.
class App {
public:
    App(AppOptions options, std::unique_ptr<AppHost> host);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Context& context() { return *ctx_; }
    Input& input() { return input_; }
    const AppOptions& options() const { return options_; }
    AppHost& host() { return *host_; }

    void setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFps_; }
    bool paused() const { return paused_; }

    /// Runs from `startScene` (or the --scene option) until quit or the frame count; returns the exit code
    /// (1 when a screenshot or a tree dump could not be written).
    int run(int startScene);
    /// Ends the loop after the current frame.
    void quit() { quit_ = true; }

    /// Frame-by-frame control for tests: one frame of the loop.
    void step();

private:
    void setPaused(bool paused);
    void automationAfterDraw(long frame);
    void reportOutputsNotTaken();

    AppOptions options_;
    std::unique_ptr<AppHost> host_;
    std::unique_ptr<Context> ctx_;
    std::unique_ptr<tween::TweenManager> tweens_;
    std::unique_ptr<HttpClient> http_;  ///< its results run as posted main-thread work
    Input input_;
    std::optional<InputScript> script_;
    int targetFps_ = 60;
    bool quit_ = false;
    bool paused_ = false;
    bool outputFailed_ = false;  ///< a screenshot or a tree dump could not be written
    std::set<long> drawnFrames_;  ///< frames that asked for an output and were drawn
    long loopFrame_ = 0;
    std::chrono::steady_clock::time_point lastFrameTime_{};
};

}  // namespace engine
