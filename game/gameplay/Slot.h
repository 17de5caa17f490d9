#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Assets::Scripts::GameSean {

class Block;

/// One of the three places under the board where a piece waits.
class Slot : public engine::Component {
public:
    engine::Ref<Block> block;
    engine::Rect rect;

    bool isCollide(float x, float y) const {
        return rect.x <= x && x < rect.x + rect.w && rect.y <= y && y < rect.y + rect.h;
    }
    std::string typeName() const override { return "Slot"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
};

}  // namespace Assets::Scripts::GameSean
