#pragma once
#include <string>

#include "game/lang/LangLoaderBase.h"
#include "game/lang/LangRecords.h"

namespace Mirubo::lang {

/// One text of the current language, cached until the language changes.
///
/// A text the language lacks reads as "" (logged once per id and language), which
/// labels and dialogs take as nothing to show.
class LangStringLoader : public LangLoaderBase {
public:
    explicit LangStringLoader(LangMeta m) : meta(m) {}
    explicit LangStringLoader(int id) : meta{id} {}

    LangMeta meta;

    const std::string& load();

protected:
    void languageChanged() override { loaded_ = false; }

private:
    std::string txt_;
    bool loaded_ = false;
    unsigned version_ = 0;
};

/// `format` with {0} and {1} replaced by the arguments; other braces stay as they are.
std::string Format(std::string format, const std::string& arg0, const std::string& arg1 = {});

}  // namespace Mirubo::lang
