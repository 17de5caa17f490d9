/*
 * Adds the sorting order to a dump, and the render layer only when it is not the default 0.
 */
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void Renderer::dumpFields(nlohmann::json& out) const {
    out["sortingOrder"] = sortingOrder;
    if (renderLayer != 0) out["renderLayer"] = renderLayer;
}

}  // namespace engine
