#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace Assets::Scripts::GameSean {

/// Where a popup of the board goes: `parent`, else the screen's dialog parent, else a
/// canvas of its own above the screen.
engine::GameObject* popupParent(engine::GameObject* parent);

/// The one popup of kind T: when it is open already only its result changes; otherwise
/// the template `path` is made under popupParent(parent). Null when it was open.
template <typename T, typename Result>
T* openSinglePopup(const char* path, engine::GameObject* parent, Result& result) {
    if (T::Intc) {
        T::Intc->Result = std::move(result);
        return nullptr;
    }
    engine::GameObject* o = engine::Context::current().prefabs().instantiate(path, popupParent(parent));
    T* popup = o ? o->getComponent<T>() : nullptr;
    if (!popup) throw std::logic_error(std::string("the template ") + path + " makes no " + (o ? o->name() : "object"));
    T::Intc = popup;
    popup->Result = std::move(result);
    return popup;
}

}  // namespace Assets::Scripts::GameSean
