#pragma once
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/promotion/ZkAdsContents.h"

namespace engine {
class GameObject;
}

/// Up to four icons of the studio's other games on the title, in a row. The first uses
/// the scene's template button (made visible), the others are copies of it beside it;
/// tapping one opens that game's store address.
class TitleSceneMiruboAdsIcon : public engine::Component {
public:
    static constexpr int MAX_ICONS = 4;
    static constexpr float ICON_SIZE = 52;
    static constexpr float ICON_GAP = 14;

    /// The row under `parent` (the title's canvas) with its hidden template button, and the
    /// title's ask for the notice feed's share text.
    static TitleSceneMiruboAdsIcon* Place(engine::GameObject* parent, float y);

    engine::GameObject* templateButton = nullptr;

    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;

private:
    engine::Task showIcons();
    void show(const ZkAds::zkAdsNativeData& icons);

    int shown_ = 0;
};
