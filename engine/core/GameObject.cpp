/*
 * Maintains the scene tree and tells components when their effective activity changes. Ownership
 * moves through Context, whose adopt() and detach() pass the unique_ptr between child lists and
 * roots. setActive() and setParent() record activeInHierarchy() first, make their change, then
 * call refreshTree(), which has the context raise the callbacks. Destruction requested here is
 * only queued; the context carries it out at the end of the frame.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Context& ctx, std::string name) : ctx_(&ctx), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children first, then components: the reverse of construction.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
    return create(parent ? parent->context() : Context::current(), name, parent);
}

GameObject* GameObject::create(Context& ctx, const std::string& name, GameObject* parent) {
    return ctx.adopt(std::unique_ptr<GameObject>(new GameObject(ctx, name)), parent);
}

GameObject* GameObject::find(const std::string& name) { return Context::current().find(name); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Read before the flag changes. Under an inactive parent it is false before and after, so no
    // callback is raised.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    refreshTree(was);
}

void GameObject::refreshTree(bool wasActive) {
    if (activeInHierarchy() == wasActive) return;
    // Walk a snapshot: callbacks may add or remove objects while we go.
    std::function<void(GameObject*, bool)> walk = [&](GameObject* o, bool activating) {
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        std::vector<Ref<GameObject>> kids;
        for (auto& ch : o->children_) kids.emplace_back(ch.get());
        auto doComps = [&] {
            for (auto& c : comps)
                if (c) ctx_->refreshComponent(c.get());
        };
        if (activating) doComps();  // enabling runs top-down
        // A child that is off itself was inactive before and stays so, hence its subtree is
        // skipped.
        for (auto& k : kids)
            if (k && k->activeSelf_) walk(k.get(), activating);
        if (!activating) doComps();  // disabling runs bottom-up
    };
    walk(this, !wasActive);
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // A cycle would cut the branch off from the roots and make it own itself.
    if (p == this || (p && p->isChildOf(this))) {
        Log::error("cannot make '" + name_ + "' a child of itself or of its own descendant");
        return;
    }
    // World values depend on the parent, so they are read before detach().
    Vec3 pos = transform_.position();
    Vec3 scale = transform_.lossyScale();
    float rot = transform_.rotation();
    bool was = activeInHierarchy();
    auto self = ctx_->detach(this);
    ctx_->adopt(std::move(self), p);
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        Vec3 ps = p ? p->transform().lossyScale() : Vec3::one();
        // World scale 6 under a parent of scale 2 gives local 3; an axis where the parent is 0
        // keeps 6.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale(Vec3{div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    refreshTree(was);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

namespace {
template <typename V>
std::size_t indexIn(const V& v, const GameObject* o) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == o) return i;
    return v.size();
}
template <typename V>
void moveTo(V& v, std::size_t from, std::size_t to) {
    if (from >= v.size()) return;
    // After the erase, `to` is the final index: moving item 0 of A B C D to 2 gives B C A D. The
    // clamp lets setAsLastSibling() pass the largest size_t, and the check above keeps size() - 1
    // from wrapping on an empty list.
    to = std::min(to, v.size() - 1);
    auto item = std::move(v[from]);
    v.erase(v.begin() + static_cast<long>(from));
    v.insert(v.begin() + static_cast<long>(to), std::move(item));
}
}  // namespace

std::size_t GameObject::siblingIndex() const {
    return parent_ ? indexIn(parent_->children_, this) : indexIn(ctx_->roots_, this);
}

void GameObject::setSiblingIndex(std::size_t i) {
    if (parent_) moveTo(parent_->children_, siblingIndex(), i);
    else moveTo(ctx_->roots_, siblingIndex(), i);
}
void GameObject::setAsLastSibling() { setSiblingIndex(static_cast<std::size_t>(-1)); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

GameObject* GameObject::findChild(const std::string& path) const {
    const GameObject* cur = this;
    std::size_t start = 0;
    // The test is <= because with "a/" the start reaches size(): the empty last name is still
    // looked up, so the path fails unless a child has an empty name.
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ctx_->registerComponent(raw);
    // Owner and list entries are set before this, as it may run awake() and onEnable() at once,
    // and those may look the component up.
    ctx_->refreshComponent(raw);
}

void GameObject::destroy() { ctx_->destroy(this); }

void GameObject::dontDestroyOnLoad() {
    if (parent_) {
        Log::warning("'" + name_ + "' kept across scenes is moved to the root");
        // unloadScene() reads the flag on roots alone, so a child would still go with its parent.
        setParent(nullptr, true);
    }
    persistent_ = true;
}

void destroy(GameObject* o) {
    if (o) o->context().destroy(o);
}
void destroy(Component* c) {
    if (c && c->gameObject()) c->gameObject()->context().destroy(c);
}

}  // namespace engine
