#pragma once
#include <string>

namespace engine {
class Context;
}

/// What screens ask of the game's sound: effects by name and the two player switches.
/// The app's service lookup holds the one in use; until the sound manager provides
/// itself there, a silent recorder stands in (RecordingGameSound).
class IGameSound {
public:
    virtual ~IGameSound() = default;
    virtual void PlaySE(const std::string& name) = 0;
    /// Starts the music `name`, looping; the same music already playing goes on.
    virtual void PlayBGM(const std::string& /*name*/) {}
    virtual void BGMActve(bool isActive) = 0;
    virtual void SEActive(bool isActive) = 0;
    virtual bool IsEnableBGM() const = 0;
    virtual bool IsEnableSE() const = 0;

    /// The sound service of `ctx`, creating the silent recorder when none is provided.
    static IGameSound& get(engine::Context& ctx);
    /// The same for the current context.
    static IGameSound& get();
};
