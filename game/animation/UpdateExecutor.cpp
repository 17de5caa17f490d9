/*
 * Keeps the registered entries packed in slots 0 to Tail - 1 and calls MyUpdate on them each
 * frame. The static calls forward to one shared instance, which Add creates on demand and awake
 * publishes in m_Manager. Entries are raw pointers the executor does not own, so an entry has to
 * be removed before it is deleted.
 */
#include "game/animation/UpdateExecutor.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

engine::Ref<UpdateExecutor> UpdateExecutor::m_Manager;

void UpdateExecutor::Add(IUpdateExecutor* updatable) {
    if (!updatable) return;
    // The next line relies on addComponent running awake at once, since awake is what sets
    // m_Manager.
    if (!m_Manager) engine::GameObject::create("UpdateExecutor")->addComponent<UpdateExecutor>();
    m_Manager->add(updatable);
}

void UpdateExecutor::Remove(IUpdateExecutor* updatable) {
    if (!updatable || !m_Manager) return;
    m_Manager->remove(updatable);
}

void UpdateExecutor::Refresh() {
    if (m_Manager) m_Manager->compact();
}

void UpdateExecutor::awake() {
    if (m_Manager && m_Manager.get() != this) {
        gameObject()->destroy();
        return;
    }
    m_Manager = this;
}

void UpdateExecutor::onDestroy() {
    // A duplicate turned away by awake must not clear the pointer to the live instance.
    if (m_Manager.get() == this) m_Manager = nullptr;
}

void UpdateExecutor::update() {
    // Tail is read at every step: entries added during the pass run in this pass too.
    for (int i = 0; i < Tail; ++i)
        if (IUpdateExecutor* u = Updates[static_cast<std::size_t>(i)]) u->MyUpdate();
}

void UpdateExecutor::add(IUpdateExecutor* u) {
    if (Tail == capacity()) Updates.resize(Updates.size() * 2, nullptr);
    Updates[static_cast<std::size_t>(Tail++)] = u;
}

void UpdateExecutor::remove(IUpdateExecutor* u) {
    // Only the first match goes, so an entry added twice needs two removals.
    for (int i = 0; i < Tail; ++i)
        if (Updates[static_cast<std::size_t>(i)] == u) {
            Updates[static_cast<std::size_t>(i)] = nullptr;
            compact();
            return;
        }
}

// i looks for holes from the front while j finds the last live entry to fill them. With [A, null,
// C] and Tail 3, C moves to slot 1; slot 2 is then empty with nothing live above it, so Tail
// becomes 2.
void UpdateExecutor::compact() {
    int j = Tail - 1;  // highest slot not yet looked at
    for (int i = 0; i < Tail; ++i) {
        if (Updates[static_cast<std::size_t>(i)]) continue;
        while (j > i && !Updates[static_cast<std::size_t>(j)]) --j;
        if (j <= i) {
            Tail = i;
            return;
        }
        Updates[static_cast<std::size_t>(i)] = Updates[static_cast<std::size_t>(j)];
        Updates[static_cast<std::size_t>(j)] = nullptr;
        --j;
    }
}

void UpdateExecutor::dumpFields(nlohmann::json& out) const {
    out["tail"] = Tail;
    out["capacity"] = capacity();
}
