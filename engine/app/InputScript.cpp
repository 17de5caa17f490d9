#include "engine/app/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/input/Input.h"

namespace engine {

InputScript InputScript::parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string t; in >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) -> void {
            throw std::runtime_error("input script line " + std::to_string(lineNo) + ": " + why);
        };
        auto num = [&](std::size_t i) -> float {
            if (i >= w.size()) fail("'" + w[1] + "' needs more numbers");
            try {
                std::size_t used = 0;
                float v = std::stof(w[i], &used);
                if (used != w[i].size()) throw std::invalid_argument(w[i]);
                return v;
            } catch (const std::exception&) {
                fail("'" + w[i] + "' is not a number");
            }
            return 0;
        };
        if (w.size() < 2) fail("a frame number and a command are needed");
        long frame = static_cast<long>(num(0));
        if (frame < 1 || static_cast<float>(frame) != num(0)) fail("frames are whole numbers from 1");
        std::string verb = w[1];
        std::size_t a = 2;
        bool screen = false;
        if (w.size() > 2 && w[2] == "screen") {
            screen = true;
            a = 3;
        }
        auto add = [&](long f, ScriptEvent::Kind k, Vec2 p, int finger = 0) {
            s.events_[f].push_back({k, finger, p, screen});
        };
        auto expectCount = [&](std::size_t lo, std::size_t hi) {
            if (w.size() - a < lo || w.size() - a > hi) fail("wrong number of values for '" + verb + "'");
        };
        using K = ScriptEvent::Kind;
        if (verb == "tap") {
            expectCount(2, 2);
            Vec2 p{num(a), num(a + 1)};
            add(frame, K::TouchDown, p);
            add(frame + 1, K::TouchUp, p);
        } else if (verb == "down" || verb == "move" || verb == "up") {
            expectCount(2, 3);
            int finger = w.size() - a == 3 ? static_cast<int>(num(a + 2)) : 0;
            add(frame, verb == "down" ? K::TouchDown : verb == "move" ? K::TouchMove : K::TouchUp, {num(a), num(a + 1)},
                finger);
        } else if (verb == "drag") {
            expectCount(5, 5);
            Vec2 from{num(a), num(a + 1)}, to{num(a + 2), num(a + 3)};
            int n = static_cast<int>(num(a + 4));
            if (n < 1 || n > 10000) fail("a drag lasts 1 to 10000 frames");
            add(frame, K::TouchDown, from);
            for (int i = 1; i <= n; ++i) add(frame + i, K::TouchMove, from + (to - from) * (static_cast<float>(i) / n));
            add(frame + n + 1, K::TouchUp, to);
        } else if (verb == "click") {
            expectCount(2, 2);
            Vec2 p{num(a), num(a + 1)};
            add(frame, K::MouseDown, p);
            add(frame + 1, K::MouseUp, p);
        } else if (verb == "mouse-down" || verb == "mouse-move" || verb == "mouse-up") {
            expectCount(2, 2);
            add(frame, verb == "mouse-down" ? K::MouseDown : verb == "mouse-move" ? K::MouseMove : K::MouseUp,
                {num(a), num(a + 1)});
        } else if (verb == "key") {
            if (w.size() != 3) fail("'key' needs one key name: back or fullscreen");
            if (w[2] == "back") add(frame, K::Back, {});
            else if (w[2] == "fullscreen") add(frame, K::Fullscreen, {});
            else fail("unknown key '" + w[2] + "' (back, fullscreen)");
        } else {
            fail("unknown command '" + verb + "'");
        }
    }
    return s;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the input script " + file.string());
    std::stringstream buf;
    buf << in.rdbuf();
    return parse(buf.str());
}

const std::vector<ScriptEvent>& InputScript::at(long frame) const {
    static const std::vector<ScriptEvent> none;
    auto it = events_.find(frame);
    return it == events_.end() ? none : it->second;
}

std::size_t InputScript::size() const {
    std::size_t n = 0;
    for (auto& [f, v] : events_) n += v.size();
    return n;
}

void InputScript::apply(long frame, Input& input, const std::function<Vec2(Vec2)>& toScreen,
                        const std::function<void()>& onFullscreen) const {
    for (const ScriptEvent& e : at(frame)) {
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
            case K::Fullscreen:
                if (onFullscreen) onFullscreen();
                break;
        }
    }
}

}  // namespace engine
