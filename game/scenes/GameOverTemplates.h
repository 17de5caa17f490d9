#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class PrefabRegistry;
}  // namespace engine

namespace Assets::Scripts::GameSean {
class CanNotSetBlockWall;
class ChangeBlockEffect;
class ItemCounter;
}  // namespace Assets::Scripts::GameSean

/// The pieces of the end of a game on the board screen: the game-over dialog and the
/// in-game menu templates, the no-room banner, the item badge and the exchange bursts.
namespace GameOverTemplates {

/// "GameScean/CanNotSetBlockDialog" and "UI/GameSceneMenuDialog".
void registerTemplates(engine::PrefabRegistry& prefabs);
/// The banner on `canvas`, hidden.
Assets::Scripts::GameSean::CanNotSetBlockWall* banner(engine::GameObject* canvas);
/// The item badge at the top right of `button`.
Assets::Scripts::GameSean::ItemCounter* itemCounter(engine::GameObject* button, float buttonSize);
/// The bursts, one over each of `slots` (world positions), under `root`.
Assets::Scripts::GameSean::ChangeBlockEffect* changeEffect(engine::GameObject* root, const std::array<engine::Vec3, 3>& slots);

}  // namespace GameOverTemplates
