/*
 * Drains SDL's event queue and turns each event into calls on Input, or into a flag or callback
 * for the app. Every event goes through handle, which picks the translation by type: positions
 * pass through the followed geometry, buttons and keys through small lookup functions, and the
 * left stick through stick, which remembers its last direction. Finger, mouse and key calls only
 * queue raw events that Input::beginFrame applies later, so a pump has to come before beginFrame
 * for its events to count in that frame. Background and minimise events meet in setPaused.
 */
#include "engine/input/InputPump.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

namespace {
// Our buttons are numbered as the game reads them: 0 left, 1 right, 2 middle.
int buttonIndex(Uint8 sdlButton) {
    // SDL numbers the middle button 2 and the right one 3, so a plain subtraction would swap them.
    // The -1 tells handle to drop the button.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Scancodes name a key's place on the keyboard, so the number keys stay where they are in any
// layout. Shift matters for Tab alone; nullopt means the key is not passed on.
std::optional<Key> keyOf(SDL_Scancode sc, bool shift) {
    switch (sc) {
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return shift ? Key::BackTab : Key::Tab;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::Num1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Num2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Num3;
        default: return std::nullopt;
    }
}

// B is not listed because handle turns it into the back key before asking here.
std::optional<Key> padKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::BackTab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
        default: return std::nullopt;
    }
}

// The stick counts as pushed past this share of its travel, and as back once under the
// smaller one, so a stick resting near the threshold does not chatter.
constexpr int kStickPush = 20000, kStickRelease = 12000;
}  // namespace

// The controllers are closed while their subsystem still runs, since quitting it first would leave
// these handles dangling. The quit is paired with a successful start only.
InputPump::~InputPump() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Called on every pump, but padsTried_ is set before the attempt, so a failed start is not
// repeated each frame.
void InputPump::startPads() {
    if (!padsWanted_ || padsTried_) return;
    padsTried_ = true;
    // Controllers already plugged in arrive as device-added events.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Makes key presses out of an axis position. `dir` is the direction last reported (-1, 0 or 1),
// and a value between the two thresholds keeps it: 21000 on the X axis presses Right, 15000 still
// holds it, 11000 lets it go. SDL's Y axis grows downwards, so positive means Down.
void InputPump::stick(Input& input, int axis, int value) {
    const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
    int& dir = vertical ? stickY_ : stickX_;
    int next = dir;
    if (value > kStickPush) next = 1;
    else if (value < -kStickPush) next = -1;
    else if (value > -kStickRelease && value < kStickRelease) next = 0;
    // The axis reports many small movements; only a change of direction reaches Input.
    if (next == dir) return;
    const Key neg = vertical ? Key::Up : Key::Left, pos = vertical ? Key::Down : Key::Right;
    // The release goes first: a flick from 25000 to -25000 lets go of Right before it presses
    // Left.
    if (dir != 0) input.keyEvent(dir < 0 ? neg : pos, false, true);
    if (next != 0) input.keyEvent(next < 0 ? neg : pos, true, true);
    dir = next;
}

Vec2 InputPump::mouseToScreen(int x, int y) const {
    return geometry().windowToScreen({static_cast<float>(x), static_cast<float>(y)});
}

Vec2 InputPump::fingerToScreen(float x, float y) const { return geometry().windowShareToScreen({x, y}); }

void InputPump::pump(Input& input) {
    // Before the polling, so the added events of controllers already plugged in can be read in
    // this same pump.
    startPads();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(&e, input);
}

// Reading clears the request, so each one is handed out once. A pause and a return between two
// calls leave only the later value, false.
std::optional<bool> InputPump::takePauseRequest() {
    auto r = pauseRequest_;
    pauseRequest_.reset();
    return r;
}

void InputPump::setPaused(bool paused, Input& input) {
    // Phones send both the app event and a minimise; only the change counts.
    if (paused == paused_) return;
    // Stored before the callback runs, so onPause already sees the new state in paused().
    paused_ = paused;
    pauseRequest_ = paused;
    // Releases may not reach the app while it is away, so held keys and buttons are dropped and
    // touches get cancels for the next frame.
    if (paused) input.reset();
    if (onPause) onPause(paused);
}

void InputPump::handle(const void* sdlEvent, Input& input) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true, input); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false, input); break;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // This event carries a display index, not a size, so the known window size is
                // passed again.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // Another screen may have another pixel density.
                    if (onResize) onResize(geometry().windowWidth, geometry().windowHeight);
                    break;
                // SDL sends this one for changes made by the program as well as by the user;
                // SDL_WINDOWEVENT_RESIZED covers only the latter and would repeat it.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (onExposed) onExposed();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, input); break;
                case SDL_WINDOWEVENT_RESTORED: setPaused(false, input); break;
                // Key releases now go to another window, and a key left held would go on
                // repeating. The app is not paused by this.
                case SDL_WINDOWEVENT_FOCUS_LOST: input.reset(); break;
                default: break;
            }
            break;

        case SDL_FINGERDOWN:
            input.fingerDown(e.tfinger.fingerId, fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.fingerMove(e.tfinger.fingerId, fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.fingerUp(e.tfinger.fingerId, fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;

        // Mouse events SDL makes up from touches would turn every touch into a click too.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mouseToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                int b = buttonIndex(e.button.button);
                if (b >= 0) input.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, mouseToScreen(e.button.x, e.button.y));
            }
            break;

        case SDL_KEYDOWN: {
            // Input makes its own repeats. This also keeps a held F11 from toggling over and over.
            if (e.key.repeat) break;
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Tested before the key lookup so that Alt+Enter does not also press Enter. The later
            // release of Enter still goes through and changes nothing, as the key was not held.
            if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                if (onToggleFullscreen) onToggleFullscreen();
                break;
            }
            if (auto k = keyOf(sc, (e.key.keysym.mod & KMOD_SHIFT) != 0)) {
                // With Shift+Tab down and Shift let go first, the release must still name BackTab,
                // or BackTab would stay held.
                if (*k == Key::Tab || *k == Key::BackTab) tabKey_ = *k;
                input.keyEvent(*k, true);
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) input.backKey();
            // Tab goes up as the key it went down as, whatever Shift did in between.
            else if (sc == SDL_SCANCODE_TAB) input.keyEvent(tabKey_, false);
            else if (auto k = keyOf(sc, false)) input.keyEvent(*k, false);
            break;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while the removed event carries the
            // instance id, so the map is keyed by the instance id. A controller that fails to open
            // is not stored.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                pads_.erase(it);
                // Zero lies inside the release band, so this lets go of the stick's direction and
                // leaves both axes centred for the next controller.
                stick(input, SDL_CONTROLLER_AXIS_LEFTX, 0);
                stick(input, SDL_CONTROLLER_AXIS_LEFTY, 0);
                // The removed pad can send no more releases of its own. Releasing a key that is
                // not held does nothing.
                for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Tab, Key::BackTab})
                    input.keyEvent(k, false, true);
                input.padUnplugged();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Acts on release, as Escape does on the keyboard.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                if (!down) input.backKey();
            } else if (auto k = padKeyOf(e.cbutton.button)) {
                input.keyEvent(*k, down, true);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick(input, e.caxis.axis, e.caxis.value);
            break;
        default: break;
    }
}

}  // namespace engine
