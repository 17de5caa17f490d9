#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Context;
class Input;

/// What the frame loop needs of the machine it runs on: events in, pixels out. The
/// SDL host drives a window or a headless surface; tests use a fake.
class AppHost {
public:
    virtual ~AppHost() = default;
    /// Called once the context exists, before the first scene: register loaders, provide services.
    virtual void attach(Context& ctx) = 0;
    /// Moves the machine's pending events into `input`.
    virtual void pollEvents(Input& input) = 0;
    virtual bool quitRequested() const = 0;
    /// The system sent the app to the background (true) or brought it back (false).
    virtual std::optional<bool> takePauseRequest() = 0;
    virtual void render(Context& ctx) = 0;
    /// Throws std::runtime_error naming the file and the reason when it cannot be written.
    virtual void saveScreenshot(const std::filesystem::path& file) = 0;
    /// Layout units of the 375 x 667 game area (origin top left) to screen pixels (origin bottom left).
    virtual Vec2 layoutToScreen(Vec2 layout) const = 0;
    virtual void toggleFullscreen() = 0;
    /// Called when the loop ends, before the context goes.
    virtual void detach(Context&) {}
};

}  // namespace engine
