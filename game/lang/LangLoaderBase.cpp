/*
 * Connects a loader to the manager's language event and runs its callback, first at registration
 * and then after each change, until Dispose() cuts the link.
 */
#include "game/lang/LangLoaderBase.h"

#include "engine/core/Component.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

LangLoaderBase::LangLoaderBase() {
    token_ = MiruboLangManager::OnChangeLangage().add([this](const LangArgs&) {
        // The cache is dropped first, so a load() inside the callback reads the new language.
        languageChanged();
        if (callBack_) callBack_();
    });
}

LangLoaderBase::~LangLoaderBase() { Dispose(); }

void LangLoaderBase::OnChangeLanguage(std::function<void()> callBack) {
    callBack_ = std::move(callBack);
    if (callBack_) callBack_();
}

void LangLoaderBase::OnChangeLanguage(engine::Component& owner, std::function<void()> callBack) {
    engine::Ref<engine::Component> ref(&owner);
    // Wrapping the callback puts the owner check in front of the immediate call as well as the
    // later ones.
    OnChangeLanguage([ref, cb = std::move(callBack)] {
        if (ref && cb) cb();
    });
}

void LangLoaderBase::Dispose() {
    if (isDisposed_) return;
    isDisposed_ = true;
    MiruboLangManager::OnChangeLangage().remove(token_);
    callBack_ = nullptr;
}

}  // namespace Mirubo::lang
