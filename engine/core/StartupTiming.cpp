/*
 * Reads one environment variable to decide whether start-up and frame times are logged, and writes
 * the marks.
 */
#include "engine/core/StartupTiming.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

bool startupTiming() {
    // Read once, on the first call; later changes to the environment have no effect.
    static const bool on = std::getenv("CATNAP_TIMING") != nullptr;
    return on;
}

bool everyFrameTiming() {
    // The first test must stay first: it keeps a null getenv result out of string_view.
    static const bool on = startupTiming() && std::string_view(std::getenv("CATNAP_TIMING")) == "frames";
    return on;
}

void timingMark(const char* what) {
    if (!startupTiming()) return;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch());
    Log::info(std::string(what) + " at monotonic " + std::to_string(ms.count()) + " ms");
}

}  // namespace engine
