#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Dropdown;

/// One option of an open drop-down list; index -1 is the blocker around the list.
class DropdownItem : public Component, public PointerHandler {
public:
    DropdownItem(Dropdown* owner, int index);

    int index() const { return index_; }
    void onPointerClick() override;

    std::string typeName() const override { return "DropdownItem"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    Ref<Dropdown> owner_;
    int index_;
};

}  // namespace engine
