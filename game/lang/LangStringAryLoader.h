#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/lang/LangStringLoader.h"

namespace Mirubo::lang {

/// Several texts of the current language, in the order of their ids.
class LangStringAryLoader : public LangLoaderBase {
public:
    explicit LangStringAryLoader(const std::vector<int>& ids);

    /// One loader per id.
    std::vector<std::unique_ptr<LangStringLoader>> stringLoaders;

    const std::vector<std::string>& load();

protected:
    void languageChanged() override { loaded_ = false; }

private:
    std::vector<std::string> strings_;
    bool loaded_ = false;
    unsigned version_ = 0;
};

}  // namespace Mirubo::lang
