#pragma once

namespace engine {
class PrefabRegistry;
}

/// Registers the sky template (SkyController::TEMPLATE): four clouds, the stars of the
/// upper sky, the rain emitter and the sky's settings record.
void registerSkyTemplate(engine::PrefabRegistry& prefabs);
