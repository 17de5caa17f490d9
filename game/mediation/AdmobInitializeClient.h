#pragma once
#include "engine/core/Component.h"
#include "game/mediation/IInitializeClient.h"

namespace Mirubo::Mediation {

/// Puts the event executer on the clients' object, so the network's events reach the frame loop.
class AdmobInitializeClient : public engine::Component, public IInitializeClient {
public:
    void Initialize() override;
    std::string typeName() const override { return "AdmobInitializeClient"; }
};

}  // namespace Mirubo::Mediation
