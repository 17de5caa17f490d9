#pragma once
#include "engine/core/Math.h"

/// Something a drag over the game scene is handed to, in world positions.
class ITouchOnGameScene {
public:
    virtual ~ITouchOnGameScene() = default;
    virtual void Move(engine::Vec3 pos) = 0;
    virtual void MoveEnd() = 0;
};
