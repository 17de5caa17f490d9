#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Assets::Scripts::GameSean {

/// The item badge: the number of exchange items held on its badge, or the video badge
/// when none is held (a video earns more).
class ItemCounter : public engine::Component {
public:
    engine::GameObject* numberBacth = nullptr;
    engine::GameObject* movieBacth = nullptr;
    engine::Text* textNumber = nullptr;

    void showNumber(int number);
    int shownNumber() const { return shown_; }

    std::string typeName() const override { return "ItemCounter"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    int shown_ = 0;
};

}  // namespace Assets::Scripts::GameSean
