/*
 * Builds the two prefabs from which chips and pieces are made. Each one wraps a function that
 * creates the object under a given parent and adds its components.
 */
#include "game/gameplay/GameTemplates.h"

#include "engine/core/Context.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/animation/SpriteFlipAnime.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"

namespace Assets::Scripts::GameSean {

namespace {
/// A chip without a cat fades out over this time once erased.
constexpr float kChipFadeDuration = 0.25f;
}

engine::Prefab makeChipTemplate() {
    return engine::Prefab("GameScean/Chip", [](engine::GameObject* parent) {
        auto* o = engine::GameObject::create("Chip", parent);
        // The renderer comes first because both the flip animation and the Chip are given a
        // pointer to it.
        auto* renderer = o->addComponent<engine::SpriteRenderer>(
            o->context().resources().load<engine::Sprite>("GameScean/Chip"));
        renderer->sortingOrder = GameBoard::CHIP_SORTING_ORDER;
        auto* flip = o->addComponent<SpriteFlipAnime>(renderer);
        o->addComponent<Chip>(renderer, flip, kChipFadeDuration);
        return o;
    });
}

engine::Prefab makeBlockTemplate(GameSettingData setting) {
    // The setting is captured by value, so the prefab keeps its own copy after this function
    // returns. Later changes to the caller's setting do not reach new pieces.
    return engine::Prefab("GameScean/Block", [setting](engine::GameObject* parent) {
        auto* o = engine::GameObject::create("Block", parent);
        o->addComponent<Block>(setting);
        return o;
    });
}

}  // namespace Assets::Scripts::GameSean
