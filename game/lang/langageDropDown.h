#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
}

namespace Mirubo::lang {

class langChangeObject;

/// The list of the language selector: one entry per available language, in its own
/// name. Picking an entry only remembers it; the apply button (changeLangBtn) switches.
class langageDropDown : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dropDown;
    /// The entry picked.
    std::int32_t chooseIdx = -1;
    std::vector<langChangeObject*> langs;

    std::string typeName() const override { return "langageDropDown"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::uint64_t picked_ = 0, changed_ = 0;
};

}  // namespace Mirubo::lang
