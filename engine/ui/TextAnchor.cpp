/*
 * Maps an anchor to its name by using the enum value as an index, so the table must keep the
 * enum's order.
 */
#include "engine/ui/TextAnchor.h"

namespace engine {

const char* textAnchorName(TextAnchor a) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return names[static_cast<int>(a)];
}

}  // namespace engine
