#include "engine/input/InputPump.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

namespace {
// Our buttons are numbered as the game reads them: 0 left, 1 right, 2 middle.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

Vec2 InputPump::mouseToScreen(int x, int y) const {
    return geometry().windowToScreen({static_cast<float>(x), static_cast<float>(y)});
}

Vec2 InputPump::fingerToScreen(float x, float y) const { return geometry().windowShareToScreen({x, y}); }

void InputPump::pump(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(&e, input);
}

std::optional<bool> InputPump::takePauseRequest() {
    auto r = pauseRequest_;
    pauseRequest_.reset();
    return r;
}

void InputPump::setPaused(bool paused, Input& input) {
    // Phones send both the app event and a minimise; only the change counts.
    if (paused == paused_) return;
    paused_ = paused;
    pauseRequest_ = paused;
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
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // Another screen may have another pixel density.
                    if (onResize) onResize(geometry().windowWidth, geometry().windowHeight);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (onExposed) onExposed();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, input); break;
                case SDL_WINDOWEVENT_RESTORED: setPaused(false, input); break;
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
            if (e.key.repeat) break;
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)))
                if (onToggleFullscreen) onToggleFullscreen();
            break;
        }
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.backKey();
            break;
        default: break;
    }
}

}  // namespace engine
