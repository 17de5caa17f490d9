/*
 * Pairs a language with the callback that switches to it, so the selector can list and apply
 * entries without knowing who does the switching.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "game/lang/SystemLanguageEx.h"

namespace Mirubo::lang {

/// One entry of the language selector.
class langChangeObject {
public:
    langChangeObject(engine::SystemLanguage l, std::function<void(langChangeObject&)> c)
        : lang(l), change(std::move(c)) {}

    engine::SystemLanguage lang;
    std::function<void(langChangeObject&)> change;

    std::string langName() const { return SystemLanguageEx::GetLangStg(lang); }
    void ChangeLang() {
        // Calling an empty std::function would throw, so an entry without a callback does nothing.
        if (change) change(*this);
    }
};

}  // namespace Mirubo::lang
