#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}

/// Fades every image and text under its object together: each keeps its own alpha
/// times the group's. Graphics added later join at their own alpha.
class GroupAlpha : public engine::Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);

    std::string typeName() const override { return "GroupAlpha"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> own_;
    float alpha_ = 1;
};
