/*
 * Fills the drop-down with the language entries, keeps the picked index for the apply button, and
 * follows language switches wherever they were made.
 */
#include "game/lang/langageDropDown.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/lang/LangChangeController.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

void langageDropDown::awake() {
    if (!dropDown) dropDown = gameObject()->getComponent<engine::Dropdown>();
}

void langageDropDown::start() {
    langs = MiruboLangManager::Changer().GetAllLang();
    engine::Dropdown* d = dropDown.get();
    // Without a drop-down chooseIdx is not set here and keeps its initial -1, which the apply
    // button ignores.
    if (!d) return;
    d->options.clear();
    for (const langChangeObject* l : langs) d->options.push_back(l->langName());
    chooseIdx = MiruboLangManager::LanguageIdx();
    // Set without notifying, and before subscribing below, so showing the current language does
    // not count as a pick.
    d->setValueWithoutNotify(chooseIdx);
    d->refreshShownValue();
    picked_ = d->onValueChanged.add([this](int i) { chooseIdx = i; });
    changed_ = MiruboLangManager::OnChangeLangage().add([this](const LangArgs& a) {
        // A switch replaces a pick that was not yet applied.
        chooseIdx = a.languageIdx;
        // Looked up again rather than captured, as the drop-down may be gone when a switch
        // arrives.
        if (engine::Dropdown* dd = dropDown.get()) {
            dd->setValueWithoutNotify(a.languageIdx);
            dd->refreshShownValue();
        }
    });
}

void langageDropDown::onDestroy() {
    MiruboLangManager::OnChangeLangage().remove(changed_);
    if (engine::Dropdown* d = dropDown.get()) d->onValueChanged.remove(picked_);
}

void langageDropDown::dumpFields(nlohmann::json& out) const {
    out["chooseIdx"] = chooseIdx;
    out["entries"] = langs.size();
}

}  // namespace Mirubo::lang
