#pragma once

namespace Mirubo::Mediation {

/// Sets up the hand-over of network events to the frame loop.
class IInitializeClient {
public:
    virtual ~IInitializeClient() = default;
    virtual void Initialize() = 0;
};

}  // namespace Mirubo::Mediation
