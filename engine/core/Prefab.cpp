/*
 * Builds object trees from stored functions and keeps a map of them by path. The placing variants
 * all go through build(), so an empty template throws ResourceError whichever is used, while a
 * null root from a builder is handed back unplaced.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceError.h"

namespace engine {

GameObject* Prefab::build(GameObject* parent) const {
    if (!build_) throw ResourceError("template '" + name_ + "' is empty");
    return build_(parent);
}

GameObject* Prefab::instantiate(GameObject* parent, Vec3 at) const {
    GameObject* o = build(parent);
    // Replaces whatever position the builder gave the root, even with the default `at`; call
    // build() to keep the template's own.
    if (o) o->transform().setLocalPosition(at);
    return o;
}

GameObject* Prefab::instantiateAtWorld(GameObject* parent, Vec3 at) const {
    GameObject* o = instantiate(parent);
    if (o) o->transform().setPosition(at);
    return o;
}

void PrefabRegistry::add(const std::string& path, Prefab::Builder builder) {
    // A second add() for a path replaces the first in place, so references from get() then see the
    // new template.
    prefabs_[path] = Prefab(path, std::move(builder));
}

const Prefab& PrefabRegistry::get(const std::string& path) const {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) throw ResourceError("no template is registered at '" + path + "'");
    return it->second;
}

}  // namespace engine
