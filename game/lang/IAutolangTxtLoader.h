#pragma once
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "game/lang/LangRecords.h"

namespace Mirubo::lang {

/// An on-screen text that follows the language. It leaves the manager's registry when
/// it is destroyed, so the registry never holds a dead element.
class IAutolangTxtLoader {
public:
    virtual ~IAutolangTxtLoader();
    virtual LangMeta Meta() const = 0;
    virtual void changeLang(engine::SystemLanguage lang, const std::string& txt) = 0;
};

}  // namespace Mirubo::lang
