/*
 * Gathers the texts of several single-text loaders into one list and keeps it until the content
 * changes.
 */
#include "game/lang/LangStringAryLoader.h"

#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

LangStringAryLoader::LangStringAryLoader(const std::vector<int>& ids) {
    for (int id : ids) stringLoaders.push_back(std::make_unique<LangStringLoader>(id));
    // Sized once here, so load() can assign by index and strings_[i] belongs to ids[i].
    strings_.resize(ids.size());
}

const std::vector<std::string>& LangStringAryLoader::load() {
    if (loaded_ && version_ == MiruboLangManager::contentVersion()) return strings_;
    for (std::size_t i = 0; i < stringLoaders.size(); ++i) strings_[i] = stringLoaders[i]->load();
    loaded_ = true;
    version_ = MiruboLangManager::contentVersion();
    return strings_;
}

}  // namespace Mirubo::lang
