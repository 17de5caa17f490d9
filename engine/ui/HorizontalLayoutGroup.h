#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Lays its active children (those with a RectLayout) out left to right at their own
/// sizes, `spacing` apart, inside the padding; the row as a whole and each child
/// across it are placed by `childAlignment`. Runs in the canvas's layout pass, so
/// it wins over positions set on the children.
class HorizontalLayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children inside `own`, this object's rectangle in its own space.
    void arrange(Rect own);

    std::string typeName() const override { return "HorizontalLayoutGroup"; }
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engine
