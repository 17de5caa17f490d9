#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Context;

/// A node of the scene tree. A parent owns its children; sibling order is also the
/// drawing order among equals. Objects are made with GameObject::create and go away
/// with destroy(), at the end of the frame.
class GameObject : public Entity {
public:
    /// A new active object, last child of `parent` (or a new root of the current scene).
    static GameObject* create(const std::string& name, GameObject* parent = nullptr);
    static GameObject* create(Context& ctx, const std::string& name, GameObject* parent = nullptr);
    /// The first active object with this name, searching the whole tree.
    static GameObject* find(const std::string& name);
    ~GameObject() override;

    Context& context() const { return *ctx_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    /// Moves this object to be the last child of `p` (null: a root). With
    /// `worldPositionStays` the world position and scale are kept.
    void setParent(GameObject* p, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_.at(i).get(); }
    std::vector<GameObject*> children() const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t i);
    void setAsLastSibling();
    void setAsFirstSibling();
    /// A descendant by a path of names, "a/b/c".
    GameObject* findChild(const std::string& path) const;
    bool isChildOf(const GameObject* ancestor) const;

    template <typename T, typename... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Destroys this object and its children at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    /// Keeps this root object when the scene changes.
    void dontDestroyOnLoad();
    bool survivesSceneChange() const { return persistent_; }

private:
    friend class Context;
    friend class Component;
    GameObject(Context& ctx, std::string name);

    void attach(std::unique_ptr<Component> c);
    void refreshTree(bool wasActive);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Context* ctx_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

/// Destroys an object or component at the end of the frame; a null one is ignored.
void destroy(GameObject* o);
void destroy(Component* c);

}  // namespace engine
