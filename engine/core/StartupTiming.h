#pragma once

namespace engine {

/// With CATNAP_TIMING set in the environment, the steps of the start and the frames over
/// their budget are logged with the steady clock, which is the system's monotonic one, so
/// that a tool outside (tools/perf-figures) can compare them with the moment it started us.
bool startupTiming();
/// With CATNAP_TIMING=frames, every frame's time is logged, not only the slow ones.
bool everyFrameTiming();
/// Logs "<what> at monotonic <ms> ms" when timing is on.
void timingMark(const char* what);

}  // namespace engine
