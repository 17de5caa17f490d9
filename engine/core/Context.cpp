/*
 * Runs one game's frames and the lifecycle of its object tree. update() takes posted work, starts,
 * updates, tasks, systems and late updates in that order; endFrame() then carries out queued
 * destroys, applies the pending scene change and drops dead entries from components_. The roots
 * own the tree, while components_ and the queues hold Refs that turn null once their target is
 * gone, so callbacks may destroy things in mid-pass. refreshComponent() and teardown() set the
 * flags that decide which callbacks a component still gets.
 */
#include "engine/core/Context.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {
Context* g_current = nullptr;
}

// Contexts nest: the newest becomes current and remembers the one before, so destroying it while
// it is current brings that one back.
Context::Context() : tasks_(*this), scenes_(*this), clock_(std::make_unique<SystemClock>()) {
    previous_ = g_current;
    g_current = this;
}

Context::~Context() {
    // Tear the tree down with the full lifecycle so components can let go of what they hold.
    while (!roots_.empty()) destroyImmediate(roots_.back().get());
    if (g_current == this) g_current = previous_;
}

Context& Context::current() {
    if (!g_current) throw std::logic_error("no engine context is current");
    return *g_current;
}
bool Context::hasCurrent() { return g_current != nullptr; }
void Context::makeCurrent() { g_current = this; }

// Built on first use, so a replacement set earlier spares the default one; after setting null, the
// next call builds a default again.
Resources& Context::resources() {
    if (!resources_) resources_ = std::make_unique<Resources>(*this);
    return *resources_;
}
void Context::setResources(std::unique_ptr<Resources> r) { resources_ = std::move(r); }
Settings& Context::settings() {
    if (!settings_) settings_ = std::make_unique<Settings>();
    return *settings_;
}
void Context::setSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }
void Context::removeSystem(FrameSystem* s) { std::erase(systems_, s); }

// --- frame -------------------------------------------------------------------------

void Context::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Context::runPosted() {
    std::vector<std::function<void()>> work;
    {
        // Swapping under the lock and calling outside it lets work post more work without
        // deadlock; that runs next frame.
        std::lock_guard lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) w();
}

void Context::runStarts() {
    // Indexed, with size() read anew, because start() may add components that queue themselves
    // here; they start in this same pass. A component disabled and enabled again before its start
    // is queued twice, and started_ lets only the first entry through.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (c && c->enabledState_ && !c->started_ && !c->destroyed_) {
            c->started_ = true;
            c->start();
        }
    }
    pendingStart_.clear();
}

void Context::update(float realDeltaSeconds) {
    time_.advance(realDeltaSeconds);
    runPosted();
    runStarts();
    // Components added during this pass wait for the next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c && c->enabledState_ && c->started_ && !c->destroyed_) c->update();
    }
    tasks_.tick(false);
    // The loop runs on a copy, so a tick may add or remove systems; the change shows from the next
    // frame.
    for (auto* s : std::vector<FrameSystem*>(systems_)) s->tick(time_.deltaTime(), time_.unscaledDeltaTime());
    const std::size_t m = components_.size();
    // Newcomers are in this count, but started_ is still false for them, so they get no
    // lateUpdate() before their start().
    for (std::size_t i = 0; i < m; ++i) {
        Component* c = components_[i].get();
        if (c && c->enabledState_ && c->started_ && !c->destroyed_) c->lateUpdate();
    }
}

void Context::endFrame() {
    tasks_.tick(true);
    // Components go before whole objects. onDestroy() may queue more, which this loop still
    // reaches; a component queued twice is null the second time, as the first erased it.
    for (std::size_t i = 0; i < destroyComponentQueue_.size(); ++i) {
        Component* c = destroyComponentQueue_[i].get();
        if (!c) continue;
        teardown(c);
        GameObject* o = c->owner_;
        auto& v = o->components_;
        auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
        if (it != v.end()) v.erase(it);
    }
    destroyComponentQueue_.clear();
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) destroyImmediate(o);
    destroyQueue_.clear();
    scenes_.applyPending();
    std::erase_if(components_, [](const Ref<Component>& r) { return !r || r->destroyed_; });
}

void Context::broadcastPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        // started_ is not tested, so this can reach a component before its start().
        if (c && c->enabledState_ && !c->destroyed_) c->onApplicationPause(paused);
    }
}

// --- tree --------------------------------------------------------------------------

GameObject* Context::adopt(std::unique_ptr<GameObject> o, GameObject* parent) {
    GameObject* raw = o.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(o));
    else roots_.push_back(std::move(o));
    return raw;
}

std::unique_ptr<GameObject> Context::detach(GameObject* o) {
    auto& v = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(v.begin(), v.end(), [o](auto& p) { return p.get() == o; });
    if (it == v.end()) throw std::logic_error("object '" + o->name() + "' is not in the tree");
    auto owned = std::move(*it);
    v.erase(it);
    o->parent_ = nullptr;
    return owned;
}

std::vector<GameObject*> Context::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Context::find(const std::string& name) const {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        // An inactive object hides its whole subtree, even children whose own flag is on.
        if (!o->activeSelf_) return nullptr;
        if (o->name_ == name) return o;
        for (auto& c : o->children_)
            if (auto* f = walk(c.get())) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = walk(r.get())) return f;
    return nullptr;
}

std::size_t Context::liveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(components_.begin(), components_.end(), [](auto& r) { return r && !r->destroyed_; }));
}

void Context::destroy(GameObject* o) {
    if (!o || o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.emplace_back(o);
}

void Context::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    destroyComponentQueue_.emplace_back(c);
}

void Context::refreshComponent(Component* c) {
    if (c->destroyed_) return;
    const bool objectActive = c->owner_->activeInHierarchy();
    if (objectActive && !c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    // Worked out afresh because awake() may have disabled or destroyed the component or switched
    // its object off.
    const bool want = !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy();
    if (want && !c->enabledState_) {
        // The flag changes before the callback, so a nested refresh from onEnable() sees the new
        // state and does not call it again.
        c->enabledState_ = true;
        if (!c->started_) queueStart(c);
        c->onEnable();
    } else if (!want && c->enabledState_) {
        c->enabledState_ = false;
        tasks_.stopAll(c);
        c->onDisable();
    }
}

void Context::teardown(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledState_) {
        c->enabledState_ = false;
        tasks_.stopAll(c);
        c->onDisable();
    }
    c->destroyed_ = true;
    // onDisable() may have started new tasks, so they are stopped once more.
    tasks_.stopAll(c);
    // A component whose object was never active has had no awake(), so it gets no onDestroy().
    if (c->awoken_) c->onDestroy();
}

void Context::teardown(GameObject* o) {
    o->destroyPending_ = true;
    // Refs, since a callback may delete a sibling or change the list being walked.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : o->children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) teardown(k.get());
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) teardown(c.get());
}

void Context::destroyImmediate(GameObject* o) {
    if (!o) return;
    Ref<GameObject> keep(o);
    teardown(o);
    if (!keep) return;  // a callback already took it away
    auto owned = detach(o);
    owned.reset();
}

void Context::unloadScene() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.emplace_back(r.get());
    for (auto& d : doomed)
        if (d) destroyImmediate(d.get());
}

}  // namespace engine
