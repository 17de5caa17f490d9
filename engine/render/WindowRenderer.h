#pragma once

namespace engine {

/// Which renderer draws the game window.
enum class WindowRenderer { Accelerated, Software };

/// `CATNAP_RENDERER` ("software" or "accelerated") decides when set; otherwise, when
/// OpenGL is asked to run in software (`LIBGL_ALWAYS_SOFTWARE` set to anything but "0" or
/// "false"), SDL's own software renderer draws instead: it starts a hundred milliseconds
/// sooner than a software OpenGL driver (no shader compiler to load, no render threads),
/// and a still or slowly moving screen costs a third of the CPU and half the memory.
/// Otherwise the accelerated renderer draws; a `CATNAP_RENDERER` not understood is ignored.
WindowRenderer chooseWindowRenderer(const char* catnapRenderer, const char* libglAlwaysSoftware);

}  // namespace engine
