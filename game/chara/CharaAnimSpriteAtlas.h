#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/chara/CharaAnimeTypeEx.h"

namespace engine {
class SpriteRenderer;
}

/// Counted renting of the cats' atlases of one animation kind. A cat's atlas stays in the
/// resource cache while it has renters; the last return releases it (never the shared
/// default idle atlas), so its texture goes once nothing draws its frames.
class CharaAnimSpriteAtlas : public engine::Component {
public:
    using Result = CharaAnimeTypeEx::Result;

    CharaAnimeType Type = CharaAnimeType::NONE;
    /// What a renderer shows once its cat is returned.
    std::shared_ptr<engine::Sprite> DefaultSprite;
    /// Renters of each cat's atlas.
    std::map<int, int> CharaIDs;

    void Initialize(CharaAnimeType type, std::shared_ptr<engine::Sprite> defaultSprite);
    /// Counts a renter and loads the atlas and its frame names at once.
    Result Rent(int charaID);
    /// Counts a renter and loads both in the background, side by side; `callBack` runs once
    /// both are there. When either cannot be loaded the renter is taken back, the failure
    /// logged and `callBack` not called.
    void RentAsync(int charaID, std::function<void(const Result&)> callBack);
    /// Gives one rent of the cat back and makes `render` show the default sprite.
    void Return(engine::SpriteRenderer* render, int charaID);
    /// Forgets every count.
    void Dispose() { CharaIDs.clear(); }

    std::string typeName() const override { return "CharaAnimSpriteAtlas"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    engine::Task rentAsync(int charaID, std::function<void(const Result&)> callBack);
    void giveBack(int charaID);
};
