#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Start-up settings of the application, and the canvas in front of a screen's user
/// interface, which the promotion of other games uses as the parent of its views. One
/// per scene that has it: a second one in the same scene removes itself.
class GameManager : public engine::Component {
public:
    /// Run once before the first scene loads: the target frame rate.
    static void gameSetting();

    static GameManager* Intc() { return intc_.get(); }

    /// Set before the component wakes (the scene builds it inactive).
    engine::Ref<engine::GameObject> frontCanvas;

    std::string typeName() const override { return "GameManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline engine::Ref<GameManager> intc_;
};
