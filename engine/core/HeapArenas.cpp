#include "engine/core/HeapArenas.h"

#include <malloc.h>

namespace engine {

void limitHeapArenas() {
    // Two rather than one: with a single heap the main thread and the picture workers
    // would take turns at every allocation (one saved only 0.9 MB more at the peak).
    mallopt(M_ARENA_MAX, 2);
}

}  // namespace engine
