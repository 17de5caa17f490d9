/*
 * Lays out a row in two passes: the first adds up widths and gaps, the second moves a cursor from
 * the aligned left edge and pins each child by its pivot. Children are moved but keep the size
 * their own anchors give them.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void HorizontalLayoutGroup::arrange(Rect own) {
    std::vector<RectLayout*> items;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* c = gameObject()->child(i);
        if (!c->activeSelf()) continue;
        if (RectLayout* r = c->getComponent<RectLayout>()) items.push_back(r);
    }
    // Leaving here also keeps the unsigned size() - 1 below from wrapping.
    if (items.empty()) return;
    float total = spacing * static_cast<float>(items.size() - 1);
    for (RectLayout* r : items) total += r->rectIn(own).w;
    const float innerW = own.w - padding.left - padding.right;
    const float innerH = own.h - padding.top - padding.bottom;
    const float h = horizontalFraction(childAlignment), v = verticalFraction(childAlignment);
    // With innerW 300, total 200 and h 0.5 the row starts 50 in; a row wider than innerW gets a
    // negative offset.
    float x = own.x + padding.left + (innerW - total) * h;
    for (RectLayout* r : items) {
        const Rect cr = r->rectIn(own);
        const float y = own.y + padding.bottom + (innerH - cr.h) * v;
        r->placePivotAt({x + r->pivot.x * cr.w, y + r->pivot.y * cr.h}, own);
        x += cr.w + spacing;
    }
}

void HorizontalLayoutGroup::dumpFields(nlohmann::json& out) const {
    out["spacing"] = spacing;
    out["padding"] = {padding.left, padding.right, padding.top, padding.bottom};
    out["childAlignment"] = textAnchorName(childAlignment);
}

}  // namespace engine
