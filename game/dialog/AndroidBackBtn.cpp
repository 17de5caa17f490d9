/*
 * Keeps a stack of closable screens and sends the back key to the one on top. The static calls
 * find or create the registry through Instance and forward to the private methods, which drop
 * entries whose component is gone or going away before they use the list. update polls the key and
 * calls closeLast. Closing is a request: the entry stays until its screen calls Remove or is
 * destroyed.
 */
#include "game/dialog/AndroidBackBtn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

engine::Ref<AndroidBackBtn> AndroidBackBtn::instance_;

// Relies on awake having set instance_ by the time addComponent returns. Without a current context
// the result is null, and the static calls then do nothing.
AndroidBackBtn* AndroidBackBtn::Instance() {
    if (instance_) return instance_.get();
    if (!engine::Context::hasCurrent()) return nullptr;
    auto* o = engine::GameObject::create(OBJECT_NAME);
    o->dontDestroyOnLoad();
    o->addComponent<AndroidBackBtn>();
    return instance_.get();
}

engine::Event<>& AndroidBackBtn::OnClickEmpty() {
    static engine::Event<> event = [] {
        engine::Event<> e;
        e.add([] {});
        return e;
    }();
    return event;
}

void AndroidBackBtn::awake() {
    if (instance_ && instance_.get() != this) {
        // A second registry (a template built twice): the first one stays in charge.
        gameObject()->destroy();
        return;
    }
    instance_ = this;
}

void AndroidBackBtn::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void AndroidBackBtn::update() {
    // Keeps a surplus registry from acting on the same key release as the one in charge.
    if (instance_.get() != this) return;
    const engine::Input* input = context().service<engine::Input>();
    if (input && input->backKeyReleased()) closeLast();
}

void AndroidBackBtn::Add(IAndroidBackBtn* x) {
    if (AndroidBackBtn* r = Instance()) r->add(x);
}
void AndroidBackBtn::Remove(IAndroidBackBtn* x) {
    if (AndroidBackBtn* r = Instance()) r->remove(x);
}
void AndroidBackBtn::Close(IAndroidBackBtn* x) {
    if (AndroidBackBtn* r = Instance()) r->close(x);
}
void AndroidBackBtn::CloseLast() {
    if (AndroidBackBtn* r = Instance()) r->closeLast();
}

void AndroidBackBtn::add(IAndroidBackBtn* x) {
    if (!x) return;
    // The component reference tells later whether the raw screen pointer may still be used, so
    // anything that isn't a component is refused.
    auto* c = dynamic_cast<engine::Component*>(x);
    if (!c) {
        engine::Log::error("the back key can only close components");
        return;
    }
    // Taking out an earlier entry keeps one per screen: adding A, B and then A again leaves B, A,
    // with A on top.
    remove(x);
    contents_.push_back({x, engine::Ref<engine::Component>(c)});
}

void AndroidBackBtn::remove(IAndroidBackBtn* x) {
    dropDead();
    auto it = std::find_if(contents_.begin(), contents_.end(), [x](const Entry& e) { return e.screen == x; });
    if (it != contents_.end()) contents_.erase(it);
}

void AndroidBackBtn::close(IAndroidBackBtn* x) {
    dropDead();
    auto it = std::find_if(contents_.begin(), contents_.end(), [x](const Entry& e) { return e.screen == x; });
    if (it != contents_.end()) it->screen->Close();
}

void AndroidBackBtn::closeLast() {
    dropDead();
    if (contents_.empty()) {
        OnClickEmpty().invoke();
        return;
    }
    // The entry stays: the screen leaves by itself when it becomes inactive.
    contents_.back().screen->Close();
}

void AndroidBackBtn::dropDead() {
    // A screen awaiting destruction counts as gone although its object still exists, so the key
    // passes to the one below it.
    std::erase_if(contents_, [](const Entry& e) { return !e.life || e.life->gameObject()->destroyPending(); });
}

std::vector<IAndroidBackBtn*> AndroidBackBtn::Contents() const {
    std::vector<IAndroidBackBtn*> out;
    for (const Entry& e : contents_)
        if (e.life && !e.life->gameObject()->destroyPending()) out.push_back(e.screen);
    return out;
}

void AndroidBackBtn::dumpFields(nlohmann::json& out) const {
    nlohmann::json names = nlohmann::json::array();
    for (const Entry& e : contents_)
        if (e.life) names.push_back(e.life->gameObject()->name());
    out["contents"] = names;
}
