/*
 * Passes a click on an option or on the blocker to the drop-down that built it, and does nothing
 * once that is gone.
 */
#include "engine/ui/DropdownItem.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Dropdown.h"

namespace engine {

DropdownItem::DropdownItem(Dropdown* owner, int index) : owner_(owner), index_(index) {}

void DropdownItem::onPointerClick() {
    Dropdown* d = owner_.get();
    if (!d) return;
    if (index_ < 0) d->hide();
    else d->chooseFromList(index_);
}

void DropdownItem::dumpFields(nlohmann::json& out) const { out["index"] = index_; }

}  // namespace engine
