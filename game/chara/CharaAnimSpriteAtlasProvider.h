#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/chara/CharaAnimSpriteAtlas.h"

/// Hands out the scene's two atlas renters, one per animation kind, each on an object of
/// its own, and the default sprite they show after a return: the first frame of the
/// default idle atlas. Made on first use; it goes with its scene.
class CharaAnimSpriteAtlasProvider : public engine::Component {
public:
    static CharaAnimSpriteAtlasProvider* Instance();

    CharaAnimSpriteAtlas* IdleAtlas();
    CharaAnimSpriteAtlas* DiveAtlas();
    /// Null when the default idle atlas or its index is missing or empty (logged).
    std::shared_ptr<engine::Sprite> DefaultSprite();

    std::string typeName() const override { return "CharaAnimSpriteAtlasProvider"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    CharaAnimSpriteAtlas* atlasOf(engine::Ref<CharaAnimSpriteAtlas>& slot, CharaAnimeType type, const char* name);

    static inline engine::Ref<CharaAnimSpriteAtlasProvider> instance;
    engine::Ref<CharaAnimSpriteAtlas> idleAtlas;
    engine::Ref<CharaAnimSpriteAtlas> diveAtlas;
    std::shared_ptr<engine::Sprite> defaultSprite;
};
