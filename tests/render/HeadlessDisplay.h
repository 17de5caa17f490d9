#pragma once
#include "engine/render/Display.h"

namespace render_test {

/// A display without a window that draws a `width` x `height` frame into memory.
inline engine::DisplayOptions headless(int width, int height) {
    engine::DisplayOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    return o;
}

}  // namespace render_test
