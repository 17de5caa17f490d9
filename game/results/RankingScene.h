#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/results/ResultPanel.h"

class RankingItem;
namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

/// The ten best scores, one row each (rows beyond the ranking hidden). Coming from a
/// finished game rather than the title, the row of the last game pulses in FocusColor.
/// Close (or the back key) leads to the title.
class RankingScene : public ResultPanel {
public:
    engine::Canvas* mainCanvas = nullptr;
    engine::Text* textTitle = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::GameObject* RankItemsPerent = nullptr;
    engine::Color FocusColor = engine::Color::hex(0xFF8A5B);
    /// The RankingItem children of RankItemsPerent, in hierarchy order.
    std::vector<RankingItem*> RankingItems;

    /// Whether the row dated `entryDate` is the last game's, to highlight when coming from `previous`.
    static bool isHighlighted(GameDefine::SceneIndex previous, const std::string& entryDate,
                              const std::optional<std::string>& lastScoreDate);

    std::string typeName() const override { return "RankingScene"; }

protected:
    void awake() override;
    void start() override;
    void connectButtons() override;
    void closing() override;
    void slidOut() override;
};
