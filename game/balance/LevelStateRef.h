#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/balance/ILevelState.h"

namespace Mirubo::GameBalance {

/// A level state held across scenes. The board is the usual one and goes with its
/// scene while the balance facade stays, so a level state that is an engine object
/// reads as null once it is destroyed.
class LevelStateRef {
public:
    LevelStateRef() = default;
    LevelStateRef(ILevelState* state) : state_(state) {
        if (auto* entity = dynamic_cast<engine::Entity*>(state)) life_ = entity->lifeFlag();
    }

    ILevelState* get() const { return state_ && (!life_ || life_->alive) ? state_ : nullptr; }

private:
    ILevelState* state_ = nullptr;
    std::shared_ptr<engine::LifeFlag> life_;
};

}  // namespace Mirubo::GameBalance
