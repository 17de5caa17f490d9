#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace Assets::Scripts::GameSean {

/// The banner cat that cheers three or more lines at once, and a new best score.
class SpecialScoreCat : public engine::Component {
public:
    enum class Type { ERASE_3 = 3, ERASE_4 = 4, ERASE_5 = 5, ERASE_6_OVER = 6 };
    enum class BestScoreState { NeverShow = 0, Show = 1, Comleted = 2 };

    SpecialScoreCat(engine::Text* txt, engine::anim::Animator* anim) : Txt(txt), Anim(anim) {}

    engine::Text* Txt;
    engine::anim::Animator* Anim;
    bool IsPlaying = false;
    std::vector<int> Result;
    int MinTypeValue = 0;
    int MaxTypeValue = 0;
    BestScoreState CurrentBestScoreState = BestScoreState::NeverShow;

    void EraseLineAndRowTotal(int totalLength);
    void BestScore();
    /// Called by the banner animation at its open point, its close point and its end.
    void OpenFlag();
    void CloseFlag();
    void Complete() { IsPlaying = false; }

    /// The banner as the board scene shows it, under `canvas`.
    static SpecialScoreCat* create(engine::GameObject* canvas);

    std::string typeName() const override { return "SpecialScoreCat"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;
};

}  // namespace Assets::Scripts::GameSean
