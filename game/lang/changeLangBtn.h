#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mirubo::lang {

class langageDropDown;

/// The apply button of the language selector: switches to the entry picked in its
/// drop-down. A press with no valid entry picked does nothing.
class changeLangBtn : public engine::Component {
public:
    engine::Ref<langageDropDown> dropDown;
    engine::Ref<engine::Button> btn;

    void Press();

    std::string typeName() const override { return "changeLangBtn"; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::uint64_t token_ = 0;
};

}  // namespace Mirubo::lang
