#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::fingerDown(std::int64_t id, Vec2 pos) { pending_.push_back({Raw::Down, id, pos, 0}); }
void Input::fingerMove(std::int64_t id, Vec2 pos) { pending_.push_back({Raw::Move, id, pos, 0}); }
void Input::fingerUp(std::int64_t id, Vec2 pos) { pending_.push_back({Raw::Up, id, pos, 0}); }
void Input::fingerCancel(std::int64_t id) { pending_.push_back({Raw::Cancel, id, {}, 0}); }
void Input::mouseMove(Vec2 pos) { pending_.push_back({Raw::MouseMove, 0, pos, 0}); }
void Input::mouseButton(int button, bool pressed, Vec2 pos) {
    pending_.push_back({pressed ? Raw::MouseDown : Raw::MouseUp, 0, pos, button});
}
void Input::backKey() { pending_.push_back({Raw::Back, 0, {}, 0}); }
void Input::keyEvent(Key k, bool pressed, bool fromPad) {
    if (k == Key::Count) return;
    pending_.push_back({pressed ? Raw::KeyDown : Raw::KeyUp, fromPad ? 1 : 0, {}, static_cast<int>(k)});
}
void Input::padUnplugged() { pending_.push_back({Raw::PadRemoved, 0, {}, 0}); }

void Input::consumeKey(Key k) {
    if (k == Key::Count) return;
    KeyState& s = keys_[static_cast<std::size_t>(k)];
    keyTaken_ = keyTaken_ || s.down || s.repeated;
    s.down = s.repeated = false;
}

void Input::beginFrame(float dt) {
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    backReleased_ = false;
    padRemoved_ = false;
    keyTaken_ = false;
    for (KeyState& k : keys_) k.down = k.repeated = false;

    auto find = [this](std::int64_t id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    // A press and its release in the same frame would hide the press from a game that
    // reads phases, so a release of something pressed this frame waits for the next frame,
    // together with everything after it for the same finger or button.
    std::vector<Raw> later;
    std::vector<std::int64_t> heldBackFingers;
    bool heldBackButtons[kButtons] = {};
    auto fingerHeldBack = [&](std::int64_t id) {
        return std::find(heldBackFingers.begin(), heldBackFingers.end(), id) != heldBackFingers.end();
    };
    for (const Raw& r : pending_) {
        const bool fingerEvent = r.kind == Raw::Down || r.kind == Raw::Move || r.kind == Raw::Up || r.kind == Raw::Cancel;
        const bool buttonEvent = (r.kind == Raw::MouseDown || r.kind == Raw::MouseUp) && inRange(r.button);
        if ((fingerEvent && fingerHeldBack(r.id)) || (buttonEvent && heldBackButtons[r.button])) {
            later.push_back(r);
            continue;
        }
        if (r.kind == Raw::Up || r.kind == Raw::Cancel) {
            auto it = find(r.id);
            if (it != touches_.end() && it->phase == TouchPhase::Began) {
                heldBackFingers.push_back(r.id);
                later.push_back(r);
                continue;
            }
        }
        if (buttonEvent && r.kind == Raw::MouseUp && down_[r.button]) {
            heldBackButtons[r.button] = true;
            later.push_back(r);
            continue;
        }
        switch (r.kind) {
            case Raw::Down: {
                auto it = find(r.id);
                if (it == touches_.end()) touches_.push_back({r.id, r.pos, {}, TouchPhase::Began});
                else *it = {r.id, r.pos, {}, TouchPhase::Began};
                break;
            }
            case Raw::Move: {
                auto it = find(r.id);
                if (it == touches_.end()) break;
                it->deltaPosition = it->deltaPosition + (r.pos - it->position);
                it->position = r.pos;
                // A touch that began this frame reports Began even if it moved.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                break;
            }
            case Raw::Up:
            case Raw::Cancel: {
                auto it = find(r.id);
                if (it == touches_.end()) break;
                if (r.kind == Raw::Up) {
                    it->deltaPosition = it->deltaPosition + (r.pos - it->position);
                    it->position = r.pos;
                }
                it->phase = r.kind == Raw::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
            case Raw::MouseMove: mouse_ = r.pos; break;
            case Raw::MouseDown:
                mouse_ = r.pos;
                if (inRange(r.button)) {
                    down_[r.button] = true;
                    held_[r.button] = true;
                }
                break;
            case Raw::MouseUp:
                mouse_ = r.pos;
                if (inRange(r.button)) {
                    up_[r.button] = true;
                    held_[r.button] = false;
                }
                break;
            case Raw::Back: backReleased_ = true; break;
            case Raw::KeyDown: {
                KeyState& k = keys_[static_cast<std::size_t>(r.button)];
                if (k.held) break;  // the system's own repeats: ours are steady
                k = {true, true, false, 0, kRepeatDelay};
                lastKeyFromPad_ = r.id != 0;
                break;
            }
            case Raw::KeyUp: keys_[static_cast<std::size_t>(r.button)].held = false; break;
            case Raw::PadRemoved: padRemoved_ = true; break;
        }
    }
    pending_ = std::move(later);
    // Keys held on from earlier frames repeat; one released this frame does not.
    for (KeyState& k : keys_) {
        if (!k.held || k.down) continue;
        k.heldFor += dt;
        if (k.heldFor >= k.nextRepeat) {
            k.repeated = true;
            // A long frame repeats once, not once for every interval it spanned.
            while (k.nextRepeat <= k.heldFor) k.nextRepeat += kRepeatInterval;
        }
    }
}

void Input::reset() {
    // The cancels go through the next frame so the game sees every touch end.
    pending_.clear();
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            pending_.push_back({Raw::Cancel, t.fingerId, {}, 0});
    std::fill(std::begin(held_), std::end(held_), false);
    for (KeyState& k : keys_) k = {};
}

}  // namespace engine
