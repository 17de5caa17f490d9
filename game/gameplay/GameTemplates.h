#pragma once
#include "engine/core/Prefab.h"
#include "game/gameplay/GameSettingData.h"

namespace Assets::Scripts::GameSean {

/// The chip every board and piece chip is copied from.
engine::Prefab makeChipTemplate();
/// The piece template; its chips come from the board's chip template.
engine::Prefab makeBlockTemplate(GameSettingData setting);

}  // namespace Assets::Scripts::GameSean
