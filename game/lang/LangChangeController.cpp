/*
 * Passes a pick from the language list on to the manager and keeps `current` in step through a
 * change listener.
 */
#include "game/lang/LangChangeController.h"

#include "game/lang/LanguageLoader.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

LangChangeController::LangChangeController()
    : changeLang([](langChangeObject& o) { MiruboLangManager::ChangeLanguage(o); }),
      current(MiruboLangManager::Language()) {
    // The listener captures this, so the destructor has to remove it.
    follow_ = MiruboLangManager::OnChangeLangage().add([this](const LangArgs& a) { current = a.language; });
}

LangChangeController::~LangChangeController() { MiruboLangManager::OnChangeLangage().remove(follow_); }

const std::vector<langChangeObject*>& LangChangeController::GetAllLang() {
    if (langs_.empty())
        for (engine::SystemLanguage l : MiruboLangManager::AllLangs()) {
            // The entries live on the heap, so the pointers in view_ survive the growth of langs_.
            langs_.push_back(std::make_unique<langChangeObject>(l, [this](langChangeObject& o) { ChangeLang(o); }));
            view_.push_back(langs_.back().get());
        }
    return view_;
}

void LangChangeController::ChangeLang(langChangeObject& target) {
    if (current == target.lang) return;
    // Set before the call, so the same pick made during the switch is dropped.
    current = target.lang;
    if (changeLang) changeLang(target);
}

}  // namespace Mirubo::lang
