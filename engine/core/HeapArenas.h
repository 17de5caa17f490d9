#pragma once

namespace engine {

/// Caps the C library's heaps at two, shared by every thread, instead of one more heap for
/// each thread that allocates while the others are busy (up to eight per core), each
/// keeping what its threads freed: the picture workers' heaps held 16 MB of a headless
/// game's peak. Call it first thing in main(), before any thread starts.
void limitHeapArenas();

}  // namespace engine
