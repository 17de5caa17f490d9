#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "game/lang/langChangeObject.h"

namespace Mirubo::lang {

/// Turns a pick in the language selector into a switch of the manager.
///
/// `current` is the language on screen: it starts as the loaded one and follows every
/// change, however it was made, so a request is dropped only when it asks for what is
/// already shown.
class LangChangeController {
public:
    LangChangeController();
    ~LangChangeController();
    LangChangeController(const LangChangeController&) = delete;
    LangChangeController& operator=(const LangChangeController&) = delete;

    std::function<void(langChangeObject&)> changeLang;
    std::optional<engine::SystemLanguage> current;

    /// One entry per available language, in the same order; built once.
    const std::vector<langChangeObject*>& GetAllLang();
    void ChangeLang(langChangeObject& target);

private:
    std::vector<std::unique_ptr<langChangeObject>> langs_;
    std::vector<langChangeObject*> view_;
    engine::Event<>::Token follow_ = 0;
};

}  // namespace Mirubo::lang
