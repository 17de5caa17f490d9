#pragma once
#include <string>

/// The sounds the sky asks for. The sound manager answers these once it is in the game;
/// until then SkySound plays them.
class ISkySound {
public:
    virtual ~ISkySound() = default;
    /// Starts the effect `name` looping (nothing when effects are switched off).
    virtual void PlayLoopSe(const std::string& name) = 0;
    /// Stops the effect `name`.
    virtual void StopSe(const std::string& name) = 0;
};
