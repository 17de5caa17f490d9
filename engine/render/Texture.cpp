#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

namespace engine {

Texture::~Texture() {
    // The renderer frees its textures itself when it goes first.
    if (!alive_.expired()) SDL_DestroyTexture(handle_);
}

}  // namespace engine
