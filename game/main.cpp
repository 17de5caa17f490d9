#include "engine/core/Context.h"
#include "engine/core/Log.h"

int main() {
    engine::Context ctx;
    engine::Log::info("Catnap Blocks");
    return 0;
}
