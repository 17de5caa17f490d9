/*
 * Counts background requests, and minimises the SDL window when one is set.
 */
#include "engine/platform/AppControl.h"

#include <SDL.h>

namespace engine {

void AppControl::moveTaskToBack() {
    ++movedToBack_;
    if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace engine
