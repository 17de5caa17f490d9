#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class Context;
class GameObject;

/// The live object tree as JSON: names, tags, active flags, world positions and
/// scales, and each component's type and exposed fields.
nlohmann::json dumpTree(const Context& ctx);
nlohmann::json dumpObject(const GameObject& o);

}  // namespace engine
