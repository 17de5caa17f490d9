#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/chara/DiveCharaAnimeObj.h"
#include "game/chara/ObjectPool.h"

namespace engine {
class GameObject;
}

/// The scene's source of dive objects: hands them out from a pool, each one drawn above
/// every earlier one, and takes them back when their dive ends.
class DiveCharaAnimeObjProvider : public engine::Component {
public:
    static constexpr int START_LAYER_FOR_DIVE_CHARA = 101;
    static inline engine::Ref<DiveCharaAnimeObjProvider> Instance;
    static inline int CurrentLayer = START_LAYER_FOR_DIVE_CHARA;

    /// Builds the provider of a scene with a board: its object, the parent of the dive
    /// objects and the dive template.
    static DiveCharaAnimeObjProvider* create(engine::GameObject* parent = nullptr);

    DiveCharaAnimeObjProvider(engine::GameObject* parent, engine::Prefab templ)
        : Parent(parent), Template(std::move(templ)) {}

    engine::GameObject* Parent;
    engine::Prefab Template;
    std::unique_ptr<ObjectPool<DiveCharaAnimeObj>> Pool;

    /// A dive object ready to play, or null when the scene has no provider or the
    /// provider has nothing to make one from.
    static DiveCharaAnimeObj* GetObj();

    std::string typeName() const override { return "DiveCharaAnimeObjProvider"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    DiveCharaAnimeObj* getObj();
};
