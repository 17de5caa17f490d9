/*
 * Multiplies one group alpha into the graphics below an object, inactive ones included, and
 * forgets graphics that are gone.
 */
#include "game/dialog/GroupAlpha.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void GroupAlpha::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    std::erase_if(own_, [](const auto& e) { return !e.first; });
    for (engine::Graphic* g : gameObject()->getComponentsInChildren<engine::Graphic>(true)) {
        auto it = std::find_if(own_.begin(), own_.end(), [g](const auto& e) { return e.first.get() == g; });
        // Own alpha is recorded at first sight only, so repeated fades don't compound: 0.45 at
        // group 0.5 gives 0.225, and 0.45 again at 1.
        if (it == own_.end()) it = own_.insert(own_.end(), {engine::Ref<engine::Graphic>(g), g->color.a});
        g->color.a = it->second * alpha_;
    }
}

void GroupAlpha::dumpFields(nlohmann::json& out) const { out["alpha"] = alpha_; }
