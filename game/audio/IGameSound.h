#pragma once
#include <string>

namespace engine {
class Context;
}

/// What screens ask of the game's sound: effects and music by name and the two player
/// switches. The app's service lookup holds the one in use: the sound manager wherever the
/// app has audio, else a silent recorder (RecordingGameSound).
class IGameSound {
public:
    virtual ~IGameSound() = default;
    virtual void PlaySE(const std::string& name) = 0;
    /// Loops the effect on a free effect source (the rain) until StopSe.
    virtual void PlayLoopSe(const std::string& name) = 0;
    virtual void StopSe(const std::string& name) = 0;
    /// A track already on is neither restarted nor changed.
    virtual void PlayBGM(const std::string& name, bool isLoop) = 0;
    virtual void BGMActve(bool isActive) = 0;
    virtual void SEActive(bool isActive) = 0;
    virtual bool IsEnableBGM() const = 0;
    virtual bool IsEnableSE() const = 0;

    /// The sound service of `ctx`; when none is provided, the sound manager if the app has
    /// audio, else the silent recorder.
    static IGameSound& get(engine::Context& ctx);
    /// The same for the current context.
    static IGameSound& get();
};
