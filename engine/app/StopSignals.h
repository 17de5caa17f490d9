#pragma once

namespace engine {

/// SIGTERM, SIGINT and SIGHUP (a logout, a system shutdown, Ctrl+C in a terminal, the
/// terminal closed) end the app the way closing the window does: the loop sends the app to
/// the background, so the game saves what the player was doing, and exits with 0. This
/// holds in the window and headless alike. A second signal, while the first is handled,
/// ends the app at once the system's way.
class StopSignals {
public:
    /// Installs the handlers (again after a reset); the loop calls it when it starts.
    static void install();
    /// Whether one of the signals came.
    static bool requested();
    /// Forgets a signal that came (for tests).
    static void reset();
};

}  // namespace engine
