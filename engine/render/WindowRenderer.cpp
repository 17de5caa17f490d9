/*
 * Picks the window's renderer from two settings, either of which may be null; words are matched
 * exactly, so "Software" with a capital falls through to the second setting.
 */
#include "engine/render/WindowRenderer.h"

#include <string_view>

namespace engine {

WindowRenderer chooseWindowRenderer(const char* catnapRenderer, const char* libglAlwaysSoftware) {
    if (catnapRenderer) {
        const std::string_view asked = catnapRenderer;
        if (asked == "software") return WindowRenderer::Software;
        if (asked == "accelerated") return WindowRenderer::Accelerated;
    }
    if (libglAlwaysSoftware) {
        const std::string_view v = libglAlwaysSoftware;
        if (!v.empty() && v != "0" && v != "false") return WindowRenderer::Software;
    }
    return WindowRenderer::Accelerated;
}

}  // namespace engine
