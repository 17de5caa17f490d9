#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class PrefabRegistry;
namespace anim {
class Animator;
}
}  // namespace engine
class SpriteNumbers;

namespace Assets::Scripts::GameSean {

/// The score popup over the board, the point from which new cats fly to their chips.
/// Finished popups wait in a pool for the next line clear.
class GetScore : public engine::Component {
public:
    struct GetCharaTargetSetting {
        engine::Vec3 TargetPos;
        std::function<void()> EndAnimCallBack;
        bool isNewCat = false;
    };
    static constexpr const char* RESOURCE_PATH = "GameScean/GetScore";
    static constexpr float CHARA_SHOW_INTERVAL = 0.35f;

    GetScore(SpriteNumbers* scoreObj, engine::anim::Animator* anim) : ScoreObj(scoreObj), Anim(anim) {}

    SpriteNumbers* ScoreObj;
    engine::anim::Animator* Anim;
    engine::Vec3 TargetPos;
    int Score = 0;
    std::vector<GetCharaTargetSetting> GetCharaTargets;
    std::function<void()> EndAnimeCallBack;

    static GetScore* CreateAndShow(engine::Vec3 TargetPos, int Score, std::vector<GetCharaTargetSetting> GetCharaTargets,
                                   engine::GameObject* Parent, std::function<void()> EndAnimeCallBack);
    /// Called by the popup animation at its end.
    void AnimatorEndAnim();
    void Return();

    /// Registers the popup template under RESOURCE_PATH.
    static void registerTemplate(engine::PrefabRegistry& prefabs);
    static std::size_t pooled() { return Objs.size(); }

    std::string typeName() const override { return "GetScore"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    engine::Task flyCats();
    void show();
    static inline std::deque<engine::Ref<GetScore>> Objs;
};

}  // namespace Assets::Scripts::GameSean
