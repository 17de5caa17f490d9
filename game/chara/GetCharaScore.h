#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class PrefabRegistry;
class RectLayout;
namespace anim {
class Animator;
}
}  // namespace engine
class SpriteNumbers;

/// The points of one erased cat, popping up beside its chip. Finished popups wait in a
/// class-wide pool for the next cat.
class GetCharaScore : public engine::Component {
public:
    enum class Pos { Top = 0, Left = 1, Bottom = 2, Right = 3 };
    static constexpr const char* RESOURCE_PATH = "GameScean/GetCharaScore";

    GetCharaScore(SpriteNumbers* scoreObj, engine::RectLayout* rect, engine::anim::Animator* anim)
        : ScoreObj(scoreObj), Rect(rect), Anim(anim) {}

    /// How far from the chip the popup shows, in world units.
    float OffsetX = 0.3f;
    float OffsetY = 0.32f;
    SpriteNumbers* ScoreObj;
    engine::RectLayout* Rect;
    engine::anim::Animator* Anim;
    engine::Vec3 TargetPos;
    int Score = 0;
    Pos Offset = Pos::Top;

    static GetCharaScore* CreateAndShow(engine::Vec3 TargetPos, int Score, Pos Offset, engine::GameObject* Parent);
    /// Called by the popup animation at its end.
    void AnimatorEndAnim();

    /// Registers the popup template under RESOURCE_PATH.
    static void registerTemplate(engine::PrefabRegistry& prefabs);
    static std::size_t pooled() { return Objs.size(); }

    std::string typeName() const override { return "GetCharaScore"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    void show();
    static inline std::deque<engine::Ref<GetCharaScore>> Objs;
};
