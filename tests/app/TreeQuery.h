#pragma once
#include <nlohmann/json.hpp>
#include <string>

/// Lookups in a dumped object tree (--dump).
namespace tree_query {

/// The first object called `name`, depth first, or null.
inline const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    for (const char* key : {"roots", "children"})
        if (node.contains(key))
            for (auto& c : node[key])
                if (auto* f = findNamed(c, name)) return f;
    return nullptr;
}

/// The fields of the first component of `type` on the object called `name`; null when none.
inline nlohmann::json component(const nlohmann::json& tree, const std::string& name, const std::string& type) {
    if (auto* o = findNamed(tree, name))
        for (auto& c : (*o)["components"])
            if (c["type"] == type) return c;
    return {};
}

/// The fields of the component of `type` on the object `o` itself; null when none.
inline nlohmann::json componentOf(const nlohmann::json& o, const std::string& type) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c["type"] == type) return c;
    return {};
}

/// The fields of the first component of `type` on any object, depth first; null when none.
inline nlohmann::json firstComponent(const nlohmann::json& node, const std::string& type) {
    if (node.is_object())
        if (auto c = componentOf(node, type); !c.is_null()) return c;
    for (const char* key : {"roots", "children"})
        if (node.contains(key))
            for (auto& child : node[key])
                if (auto c = firstComponent(child, type); !c.is_null()) return c;
    return {};
}

/// The first object called `name`, depth first, as a copy; null when none.
inline nlohmann::json named(const nlohmann::json& tree, const std::string& name) {
    const nlohmann::json* o = findNamed(tree, name);
    return o ? *o : nlohmann::json();
}

}  // namespace tree_query
