#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// A template: a function that builds a fresh object tree under a parent. Held in a
/// field it works the same way as one registered by resource path.
class Prefab {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder b) : name_(std::move(name)), build_(std::move(b)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }
    /// Builds the tree under `parent`, placed where the template places it.
    GameObject* build(GameObject* parent) const;
    /// Builds the tree under `parent` with its root at the local position `at`.
    GameObject* instantiate(GameObject* parent, Vec3 at = {}) const;
    /// Same, with the root placed at the world position `at`.
    GameObject* instantiateAtWorld(GameObject* parent, Vec3 at) const;

private:
    std::string name_;
    Builder build_;
};

/// Templates registered by resource path ("Util/Dialog", "GameScean/GetScore").
class PrefabRegistry {
public:
    void add(const std::string& path, Prefab::Builder builder);
    bool has(const std::string& path) const { return prefabs_.count(path) != 0; }
    /// The template at `path`; throws ResourceError when none is registered.
    const Prefab& get(const std::string& path) const;
    GameObject* instantiate(const std::string& path, GameObject* parent, Vec3 at = {}) const {
        return get(path).instantiate(parent, at);
    }

private:
    std::map<std::string, Prefab> prefabs_;
};

}  // namespace engine
