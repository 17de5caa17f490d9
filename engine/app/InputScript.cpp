/*
 * Turns a text script of input commands into events keyed by frame and feeds them to the engine's
 * input. load reads the file and hands its text to parse, which checks each line and stores plain
 * commands as finished events and each drag as a single record. For a given frame, at gathers what
 * falls on it from both stores and puts it in line order, and apply passes the result to the
 * Input. Bad text is refused with an exception while parsing, so at and apply rely on values
 * already within their limits.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// from_chars is content with a valid prefix, so the end pointer must also reach the end of the
// text: "12" passes, while "12x" and an empty word do not. A value too large for T fails through
// ec.
template <typename T>
bool parseWhole(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Gives nothing for a name the chosen table lacks. Names that stand for something other than a
// plain key, such as back or the controller's b, are handled in parse before it asks here.
std::optional<Key> scriptKey(const std::string& name, bool pad) {
    static const std::map<std::string, Key> keys{
        {"up", Key::Up},   {"down", Key::Down}, {"left", Key::Left}, {"right", Key::Right}, {"enter", Key::Enter},
        {"space", Key::Space}, {"tab", Key::Tab}, {"backtab", Key::BackTab}, {"1", Key::Num1}, {"2", Key::Num2},
        {"3", Key::Num3}};
    // The controller's buttons as the pump maps them.
    static const std::map<std::string, Key> buttons{{"a", Key::Enter}, {"up", Key::Up},     {"down", Key::Down},
                                                    {"left", Key::Left}, {"right", Key::Right}, {"lb", Key::BackTab},
                                                    {"rb", Key::Tab}};
    const auto& table = pad ? buttons : keys;
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second;
}
}  // namespace

// The line number stays with the event because at needs it to restore the script's order once drag
// steps are mixed in.
void InputScript::add(long frame, std::size_t line, ScriptEvent event) {
    events_[frame].push_back({line, event});
    lastFrame_ = std::max(lastFrame_, frame);
    ++size_;
}

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    std::size_t lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        auto fail = [&](const std::string& why) -> void {
            throw std::runtime_error(name + " line " + std::to_string(lineNo) + ": " + why);
        };
        // Measured before the comment is cut off, so a long comment counts towards the limit too.
        if (line.size() > kMaxLineLength) fail("longer than " + std::to_string(kMaxLineLength) + " characters");
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string t; in >> t;) w.push_back(t);
        // Blank lines and lines holding only a comment end here, but they have been counted, so
        // later error messages still name the right line.
        if (w.empty()) continue;
        if (w.size() < 2) fail("a frame number and a command are needed");
        auto whole = [&](std::size_t i, long lo, long hi, const char* what) -> long {
            long v = 0;
            if (!parseWhole(w[i], v) || v < lo || v > hi)
                fail(std::string(what) + " " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
                     Log::quote(w[i]));
            return v;
        };
        auto num = [&](std::size_t i) -> float {
            float v = 0;
            // from_chars accepts "inf" and "nan" as floats, hence the separate test for a finite
            // value.
            if (!parseWhole(w[i], v) || !std::isfinite(v)) fail(Log::quote(w[i]) + " is not a number");
            if (std::fabs(v) > kMaxCoordinate)
                fail(Log::quote(w[i]) + " is outside -" + std::to_string(static_cast<long>(kMaxCoordinate)) + " to " +
                     std::to_string(static_cast<long>(kMaxCoordinate)));
            return v;
        };
        // The upper limit leaves room for the frames added below: 100,000,000 plus a longest drag
        // of 10,000 and 1 still fits a 32-bit long.
        const long frame = whole(0, 1, kMaxFrame, "frames are whole numbers from");
        const std::string& verb = w[1];
        std::size_t a = 2;
        bool screen = false;
        // From here on, a is the index of the first value. In `10 tap screen 300 900` the extra
        // word moves it from 2 to 3, leaving two values to read.
        if (w.size() > 2 && w[2] == "screen") {
            screen = true;
            a = 3;
        }
        auto expectCount = [&](std::size_t lo, std::size_t hi) {
            // There are at least as many words as a at this point, so the unsigned subtraction
            // cannot wrap around.
            if (w.size() - a < lo || w.size() - a > hi) fail("wrong number of values for " + Log::quote(verb));
        };
        auto point = [&] { return Vec2{num(a), num(a + 1)}; };
        auto add = [&](long f, ScriptEvent::Kind k, Vec2 p, int finger = 0) { s.add(f, lineNo, {k, finger, p, screen}); };
        using K = ScriptEvent::Kind;
        if (verb == "tap" || verb == "click") {
            expectCount(2, 2);
            const Vec2 p = point();
            add(frame, verb == "tap" ? K::TouchDown : K::MouseDown, p);
            // The release falls on the next frame, so a tap on frame 10 makes the script last
            // until at least frame 11.
            add(frame + 1, verb == "tap" ? K::TouchUp : K::MouseUp, p);
        } else if (verb == "down" || verb == "move" || verb == "up") {
            expectCount(2, 3);
            const Vec2 p = point();
            const int finger = w.size() - a == 3 ? static_cast<int>(whole(a + 2, 0, kMaxFinger, "fingers are")) : 0;
            add(frame, verb == "down" ? K::TouchDown : verb == "move" ? K::TouchMove : K::TouchUp, p, finger);
        } else if (verb == "drag") {
            expectCount(5, 5);
            const Vec2 from = point();
            const Vec2 to{num(a + 2), num(a + 3)};
            const int n = static_cast<int>(whole(a + 4, 1, kMaxDragFrames, "a drag lasts"));
            // Only the record is stored, so the last frame and the event count are worked out by
            // hand. With 4 frames from frame 10, the finger goes down on 10, moves on 11 to 14 and
            // lifts on 15: the last frame is 15 and the count grows by 6. These sums must match
            // the steps in at.
            s.drags_.emplace(frame, Drag{lineNo, from, to, n, screen});
            s.lastFrame_ = std::max(s.lastFrame_, frame + n + 1);
            s.size_ += static_cast<std::size_t>(n) + 2;
        } else if (verb == "mouse-down" || verb == "mouse-move" || verb == "mouse-up") {
            expectCount(2, 2);
            add(frame, verb == "mouse-down" ? K::MouseDown : verb == "mouse-move" ? K::MouseMove : K::MouseUp, point());
        } else if (verb == "key" || verb == "pad") {
            const bool pad = verb == "pad";
            // Counts whole words instead of values from a, because the third word here is a name,
            // not a coordinate or `screen`.
            if (w.size() != 3 && w.size() != 4)
                fail(pad ? "'pad' needs a button name and may take a number of frames"
                         : "'key' needs one key name and may take a number of frames");
            const long held = w.size() == 4 ? whole(3, 1, kMaxDragFrames, "a key is held") : 1;
            const std::string& name = w[2];
            if (!pad && (name == "back" || name == "escape")) add(frame, K::Back, {});
            else if (!pad && name == "fullscreen") add(frame, K::Fullscreen, {});
            else if (pad && name == "b") add(frame, K::Back, {});
            else if (pad && name == "unplug") add(frame, K::PadUnplug, {});
            else if (auto k = scriptKey(name, pad)) {
                // Press and release are two separate events: `20 key enter 5` presses on frame 20
                // and releases on frame 25. The key travels as an int and apply casts it back.
                s.add(frame, lineNo, {K::KeyDown, 0, {}, false, static_cast<int>(*k), pad});
                s.add(frame + held, lineNo, {K::KeyUp, 0, {}, false, static_cast<int>(*k), pad});
            } else
                fail(pad ? "unknown button " + Log::quote(name) + " (a, b, up, down, left, right, lb, rb, unplug)"
                         : "unknown key " + Log::quote(name) +
                               " (back, escape, fullscreen, up, down, left, right, enter, space, tab, backtab, 1, 2, 3)");
        } else {
            fail("unknown command " + Log::quote(verb));
        }
    }
    return s;
}

InputScript InputScript::load(const fs::path& file) {
    const std::string name = "the input script " + file.string();
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) throw std::runtime_error("cannot read " + name + ": there is no such file");
    if (!fs::is_regular_file(status)) throw std::runtime_error("cannot read " + name + ": it is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + name);
    // Read in pieces up to one past the limit: the size on disk may change under us.
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the stream's fail state but still delivers bytes, so the loop goes
    // by gcount. Text passes the limit by at most one chunk before the loop stops.
    while (text.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Reaching the end of the file sets the eof and fail bits as well; only bad tells of a real
    // read error.
    if (in.bad()) throw std::runtime_error("cannot read " + name);
    if (text.size() > kMaxBytes)
        throw std::runtime_error(name + " is larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
    return parse(text, name);
}

// Drags are searched from the earliest start that could still matter. One of 10,000 frames begun
// on frame 5 lifts on 10,006, and the search for that frame starts at 10,006 - 10,000 - 1 = 5;
// without the extra 1 its release would be lost.
std::vector<ScriptEvent> InputScript::at(long frame) const {
    std::vector<Timed> timed;
    if (auto it = events_.find(frame); it != events_.end()) timed = it->second;
    using K = ScriptEvent::Kind;
    // Only drags that started within their longest length before this frame can touch it.
    for (auto it = drags_.lower_bound(frame - kMaxDragFrames - 1); it != drags_.end() && it->first <= frame; ++it) {
        const Drag& d = it->second;
        const long step = frame - it->first;
        if (step == 0) {
            timed.push_back({d.line, {K::TouchDown, 0, d.from, d.screen}});
        } else if (step <= d.frames) {
            // The step runs from 1 to d.frames, so the first move has already left the start and
            // the last one reaches the end: 0 to 100 in 4 frames gives 25, 50, 75 and 100.
            const Vec2 p = d.from + (d.to - d.from) * (static_cast<float>(step) / static_cast<float>(d.frames));
            timed.push_back({d.line, {K::TouchMove, 0, p, d.screen}});
        } else if (step == d.frames + 1) {
            timed.push_back({d.line, {K::TouchUp, 0, d.to, d.screen}});
        }
    }
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& x, const Timed& y) { return x.line < y.line; });
    std::vector<ScriptEvent> out;
    out.reserve(timed.size());
    for (auto& t : timed) out.push_back(t.event);
    return out;
}

void InputScript::apply(long frame, Input& input, const std::function<Vec2(Vec2)>& toScreen,
                        const std::function<void()>& onFullscreen) const {
    for (const ScriptEvent& e : at(frame)) {
        // Mapped as each event's turn comes, so a fullscreen change earlier in the same frame is
        // already in effect for toScreen. Without a toScreen, positions pass through unchanged.
        Vec2 p = e.screen || !toScreen ? e.pos : toScreen(e.pos);
        using K = ScriptEvent::Kind;
        switch (e.kind) {
            case K::TouchDown: input.fingerDown(e.finger, p); break;
            case K::TouchMove: input.fingerMove(e.finger, p); break;
            case K::TouchUp: input.fingerUp(e.finger, p); break;
            case K::MouseDown: input.mouseButton(0, true, p); break;
            case K::MouseMove: input.mouseMove(p); break;
            case K::MouseUp: input.mouseButton(0, false, p); break;
            case K::Back: input.backKey(); break;
            case K::KeyDown: input.keyEvent(static_cast<Key>(e.key), true, e.fromPad); break;
            case K::KeyUp: input.keyEvent(static_cast<Key>(e.key), false, e.fromPad); break;
            case K::PadUnplug: input.padUnplugged(); break;
            case K::Fullscreen:
                if (onFullscreen) onFullscreen();
                break;
        }
    }
}

}  // namespace engine
