#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;
class Sprite;
class Text;

/// A drop-down list of texts. Clicking it opens the list over everything (its own
/// canvas layer, under the drop-down, or above it when there is no room below);
/// clicking an option chooses it and closes the list, clicking anywhere else closes it.
/// The caption shows the chosen option.
class Dropdown : public Component, public PointerHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    std::vector<std::string> options;
    Event<int> onValueChanged;
    bool interactable = true;
    Ref<Text> captionText;
    /// Canvas units; 0: the drop-down's own height.
    float itemHeight = 0;
    Color listColor = Color::hex(0xFFF8EC);
    std::shared_ptr<Sprite> listSprite;
    Color itemTextColor = Color::hex(0x5A3B22);
    Color selectedItemColor = Color::hex(0xFF8A5B, 0.35f);

    int value() const { return value_; }
    /// Chooses an option (clamped to the options); raises onValueChanged when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    /// Shows the chosen option's text in the caption.
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return list_.get() != nullptr; }
    /// The open list's object (null when closed).
    GameObject* list() const { return list_.get(); }

    void onPointerClick() override;

    std::string typeName() const override { return "Dropdown"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    friend class DropdownItem;
    void chooseFromList(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
