#pragma once
#include <cstdint>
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
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp, Back, Fullscreen, KeyDown, KeyUp,
                      PadUnplug };
    Kind kind;
    int finger = 0;
    Vec2 pos;  ///< layout units (375 x 667, origin top-left) unless `screen`
    bool screen = false;  ///< pos is in screen pixels (origin bottom-left)
    int key = 0;  ///< engine::Key of KeyDown and KeyUp
    bool fromPad = false;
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
///     <frame> key NAME [FRAMES]        up, down, left, right, enter, space, tab, backtab
///                                     (Shift+Tab), 1, 2, 3: pressed, released FRAMES
///                                     later (1 unless given)
///     <frame> pad BUTTON [FRAMES]      a, b, up, down, left, right, lb, rb; or unplug
///
/// Coordinates are layout units of the 375 x 667 game area, origin top left; write
/// `screen` after the verb (`10 tap screen 300 900`) for screen pixels, origin bottom left.
/// A drag is kept as one command and its moves worked out at their frames, so a long
/// drag costs no more memory than a tap.
class InputScript {
public:
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    static constexpr std::size_t kMaxLineLength = 1024;
    static constexpr long kMaxFrame = 100'000'000;
    static constexpr int kMaxDragFrames = 10'000;
    static constexpr int kMaxFinger = 9;
    static constexpr float kMaxCoordinate = 100'000;

    /// Throws std::runtime_error with the line number for anything it cannot read:
    /// unknown commands, missing values, numbers that are not finite or out of range.
    static InputScript parse(const std::string& text, const std::string& name = "input script");
    /// Reads a regular file of at most kMaxBytes; throws std::runtime_error naming the file.
    static InputScript load(const std::filesystem::path& file);

    /// The events of `frame` in the order of their lines.
    std::vector<ScriptEvent> at(long frame) const;
    long lastFrame() const { return lastFrame_; }
    std::size_t size() const { return size_; }

    /// Feeds the events of `frame` to `input`, mapping layout units to screen pixels with `toScreen`.
    void apply(long frame, Input& input, const std::function<Vec2(Vec2)>& toScreen,
               const std::function<void()>& onFullscreen = {}) const;

private:
    struct Timed {
        std::size_t line;
        ScriptEvent event;
    };
    struct Drag {
        std::size_t line;
        Vec2 from, to;
        int frames;
        bool screen;
    };
    void add(long frame, std::size_t line, ScriptEvent event);

    std::map<long, std::vector<Timed>> events_;
    std::multimap<long, Drag> drags_;  ///< by the frame the finger goes down
    long lastFrame_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
