#pragma once

namespace engine {
class PrefabRegistry;
}

namespace Mirubo::Mediation {

/// Registers the clients' template "MiruboMediation/MiruboMediationClients" (every client
/// on the simulated network) and the two native views.
void registerTemplates(engine::PrefabRegistry& prefabs);

}  // namespace Mirubo::Mediation
