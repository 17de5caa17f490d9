/*
 * Puts badge objects under other objects and takes them off again. A badge is recognised by its
 * tag, so HasNewIcon and Remove also see badges this creator did not make, while RemoveAll and
 * HasNewIcons go by the Icons list.
 */
#include "game/animation/NewIconCreator.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "game/animation/UiObjectCopy.h"

namespace {

// A badge waiting to be destroyed does not count, so Add can put a new one on right after Remove.
bool isIcon(const engine::GameObject* o) { return o->tag() == NewIconCreator::TAG && !o->destroyPending(); }

}  // namespace

engine::GameObject* NewIconCreator::firstIcon() const {
    for (const auto& icon : Icons)
        if (icon && !icon->destroyPending()) return icon.get();
    return nullptr;
}

void NewIconCreator::Add(engine::GameObject* obj) {
    if (!obj || HasNewIcon(obj)) return;
    std::erase_if(Icons, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    engine::GameObject* icon = nullptr;
    // Copies a live badge when the list has one; the prefab registry is asked only when it has
    // none.
    if (engine::GameObject* first = firstIcon()) icon = UiObjectCopy::Instantiate(first, obj);
    else icon = obj->context().prefabs().instantiate(RESOURCE_NAME, obj);  // throws when the template is missing
    if (icon) Icons.emplace_back(icon);
}

void NewIconCreator::Add(std::span<engine::GameObject* const> objs) {
    for (engine::GameObject* o : objs) Add(o);
}

void NewIconCreator::Remove(engine::GameObject* obj) {
    if (!obj) return;
    for (engine::GameObject* child : obj->children()) {
        if (!isIcon(child)) continue;
        std::erase_if(Icons, [child](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == child; });
        child->destroy();
    }
}

void NewIconCreator::RemoveAll() {
    for (auto& icon : Icons)
        if (icon) icon->destroy();
    Icons.clear();
}

bool NewIconCreator::HasNewIcon(const engine::GameObject* obj) {
    if (!obj) return false;
    for (std::size_t i = 0; i < obj->childCount(); ++i)
        if (isIcon(obj->child(i))) return true;
    return false;
}

bool NewIconCreator::HasNewIcons() const { return firstIcon() != nullptr; }
