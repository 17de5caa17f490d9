#include "engine/core/HeapArenas.h"

#include <malloc.h>

namespace engine {

void limitHeapArenas() {
    // Measured on a headless title run at 750 x 1334: 2.9 MB less at the peak. One heap
    // saved 0.9 MB more but would make the main thread wait on the workers' allocations.
    mallopt(M_ARENA_MAX, 2);
}

}  // namespace engine
