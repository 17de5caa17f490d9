/*
 * Finds or creates the scene's single provider, which in turn creates its two atlas renters and
 * resolves the default sprite when first asked. The static reference is set in awake and cleared
 * in onDestroy, so a later call to Instance builds a new provider.
 */
#include "game/chara/CharaAnimSpriteAtlasProvider.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

CharaAnimSpriteAtlasProvider* CharaAnimSpriteAtlasProvider::Instance() {
    if (!instance) engine::GameObject::create("CharaAnimSpriteAtlasProvider")->addComponent<CharaAnimSpriteAtlasProvider>();
    // The new component registers itself in awake, so the reference is read here instead of
    // addComponent's result.
    return instance.get();
}

void CharaAnimSpriteAtlasProvider::awake() {
    if (instance && instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    instance = this;
}

void CharaAnimSpriteAtlasProvider::onDestroy() {
    // A duplicate destroyed by awake must not clear the reference to the provider that stays.
    if (instance.get() != this) return;
    instance.reset();
    defaultSprite.reset();
}

CharaAnimSpriteAtlas* CharaAnimSpriteAtlasProvider::IdleAtlas() { return atlasOf(idleAtlas, CharaAnimeType::IDLE, "IdleAtlas"); }
CharaAnimSpriteAtlas* CharaAnimSpriteAtlasProvider::DiveAtlas() { return atlasOf(diveAtlas, CharaAnimeType::DIVE, "DiveAtlas"); }

CharaAnimSpriteAtlas* CharaAnimSpriteAtlasProvider::atlasOf(engine::Ref<CharaAnimSpriteAtlas>& slot, CharaAnimeType type,
                                                            const char* name) {
    if (!slot) {
        slot = engine::GameObject::create(context(), name)->addComponent<CharaAnimSpriteAtlas>();
        // The renter needs its kind and default sprite before it is handed out; an existing renter
        // is not initialized again.
        slot->Initialize(type, DefaultSprite());
    }
    return slot.get();
}

std::shared_ptr<engine::Sprite> CharaAnimSpriteAtlasProvider::DefaultSprite() {
    if (defaultSprite) return defaultSprite;
    // Loaded directly, without counting a renter; giveBack never releases idle atlas 0, which this
    // sprite comes from.
    const auto data = CharaAnimeTypeEx::GetCharaAtlasData(CharaAnimeType::IDLE, 0);
    if (!data.Atlas || data.Idx.empty()) {
        engine::Log::error("the default idle atlas has no first frame: returned cats show nothing");
        // Nothing is cached on failure, so the next call tries the load again.
        return nullptr;
    }
    defaultSprite = data.Atlas->getSprite(data.Idx.front());
    if (!defaultSprite) engine::Log::error("the default idle atlas has no frame '" + data.Idx.front() + "'");
    return defaultSprite;
}

void CharaAnimSpriteAtlasProvider::dumpFields(nlohmann::json& out) const {
    out["defaultSprite"] = defaultSprite ? defaultSprite->name() : "";
}
