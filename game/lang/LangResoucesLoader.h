#pragma once
#include <memory>
#include <string>

#include "game/lang/LangLoaderBase.h"
#include "game/lang/MiruboLangManager.h"
#include "game/lang/SystemLanguageEx.h"

namespace Mirubo::lang {

/// A record of kind T of the current language from "languageData/<category>/<language>",
/// cached until the language changes. Null when the language has none (logged once).
template <typename T>
class LangResoucesLoader : public LangLoaderBase {
public:
    explicit LangResoucesLoader(std::string category) : targetResoucePath(std::move(category)) {}

    std::string targetResoucePath;

    std::shared_ptr<T> load() {
        if (Obj && version_ == MiruboLangManager::contentVersion()) return Obj;
        const std::string path = SystemLanguageEx::GetResoucesPath(MiruboLangManager::Language(), targetResoucePath);
        Obj = MiruboLangManager::LoadResouceExecute<T>(path);
        version_ = MiruboLangManager::contentVersion();
        return Obj;
    }

protected:
    void languageChanged() override { Obj.reset(); }

private:
    std::shared_ptr<T> Obj;
    unsigned version_ = 0;
};

}  // namespace Mirubo::lang
