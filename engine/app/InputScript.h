#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;

/// A scripted input event at one frame.
struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp, Back, Fullscreen };
    Kind kind;
    int finger = 0;
    Vec2 pos;  ///< layout units (375 x 667, origin top-left) unless `screen`
    bool screen = false;  ///< pos is in screen pixels (origin bottom-left)
};

/// A script of touches, clicks, drags and keys, one command a line:
///
///     # comment
///     <frame> tap X Y                 touch down at frame, up the frame after
///     <frame> down X Y [finger]       touch down (finger 0 unless given)
///     <frame> move X Y [finger]
///     <frame> up X Y [finger]
///     <frame> drag X1 Y1 X2 Y2 N      touch down, move over N frames, up
///     <frame> click X Y               mouse button down, up the frame after
///     <frame> mouse-down X Y | mouse-move X Y | mouse-up X Y
///     <frame> key back | key fullscreen
///
/// Coordinates are layout units of the 375 x 667 game area, origin top left; write
/// `screen` after the verb (`10 tap screen 300 900`) for screen pixels, origin bottom left.
class InputScript {
public:
    /// Throws std::runtime_error with the line number for anything it cannot read.
    static InputScript parse(const std::string& text);
    static InputScript load(const std::filesystem::path& file);

    const std::vector<ScriptEvent>& at(long frame) const;
    long lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }
    std::size_t size() const;

    /// Feeds the events of `frame` to `input`, mapping layout units to screen pixels with `toScreen`.
    void apply(long frame, Input& input, const std::function<Vec2(Vec2)>& toScreen,
               const std::function<void()>& onFullscreen = {}) const;

private:
    std::map<long, std::vector<ScriptEvent>> events_;
};

}  // namespace engine
