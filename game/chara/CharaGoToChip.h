#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/chara/CharaGoToChipObject.h"

namespace engine {
class GameObject;
}

/// The scene's flying cats: ordinary cats come from a stack kept for reuse; a cat new to
/// the collection flies with a glow and sparkles, from a fresh copy that goes when it lands.
/// The class operations act on the scene's instance; without one the callback runs at once,
/// so a chip still wakes up.
class CharaGoToChip : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr int SORTING_ORDER = 200;
    static inline engine::Ref<CharaGoToChip> Instance;

    /// The scene's manager under `parent`, with the game's two flying-cat templates.
    static CharaGoToChip* create(engine::GameObject* parent = nullptr);
    /// The ordinary flying cat, and the one with the new-cat glow and sparkles.
    static engine::Prefab makeTemplate(bool newCat);

    CharaGoToChip(engine::Prefab chara, engine::Prefab newChara)
        : CharaTemplate(std::move(chara)), NewCharaTemplate(std::move(newChara)) {}

    engine::Prefab CharaTemplate;
    engine::Prefab NewCharaTemplate;
    /// Ordinary flying cats that have landed, waiting for the next flight.
    std::vector<engine::Ref<CharaGoToChipObject>> CharaObjs;

    static void GoToChipAndInCat(engine::Vec3 StartPos, engine::Vec3 TargetPos, Callback EndAnimCallBack);
    static void GoToChipAndInNewCat(engine::Vec3 StartPos, engine::Vec3 TargetPos, Callback EndAnimCallBack);
    static void InCat(engine::Vec3 TargetPos, Callback EndAnimCallBack);
    static void InNewCat(engine::Vec3 TargetPos, Callback EndAnimCallBack);

    /// The scene's instance, looked up again after a scene change; null when there is none.
    static CharaGoToChip* get();

    std::string typeName() const override { return "CharaGoToChip"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    CharaGoToChipObject* takeChara(engine::Vec3 at);
    CharaGoToChipObject* makeNewChara(engine::Vec3 at);
    Callback backToStack(CharaGoToChipObject* obj, Callback cb);
    static Callback destroyAfter(CharaGoToChipObject* obj, Callback cb);
    bool duplicate_ = false;
};
