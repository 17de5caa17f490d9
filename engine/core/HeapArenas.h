#pragma once

namespace engine {

/// Caps the C library's heaps at two: one for the main thread, one shared by every other
/// thread (the picture workers), instead of one per thread that each keep what their
/// thread freed. Call it first thing in main(), before any thread starts.
void limitHeapArenas();

}  // namespace engine
