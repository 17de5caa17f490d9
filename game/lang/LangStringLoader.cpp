/*
 * Fetches one text from the manager, keeps it until the content changes, and fills the
 * placeholders of a format string.
 */
#include "game/lang/LangStringLoader.h"

#include <utility>

#include "engine/core/Context.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

const std::string& LangStringLoader::load() {
    if (!engine::Context::hasCurrent()) {
        txt_.clear();
        return txt_;
    }
    if (loaded_ && version_ == MiruboLangManager::contentVersion()) return txt_;
    auto t = MiruboLangManager::GetTxt(meta);
    if (!t) {
        const std::string lang = engine::languageName(MiruboLangManager::Language());
        MiruboLangManager::reportOnce("text " + std::to_string(meta.Id) + " " + lang,
                                      "there is no text " + std::to_string(meta.Id) + " in " + lang, false);
    }
    // A missing text is cached as empty too, so the manager is not searched again before the next
    // change.
    txt_ = t ? std::move(*t) : std::string();
    loaded_ = true;
    version_ = MiruboLangManager::contentVersion();
    return txt_;
}

std::string Format(std::string format, const std::string& arg0, const std::string& arg1) {
    std::string out;
    out.reserve(format.size() + arg0.size() + arg1.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The format is read in one pass, so a placeholder inside an argument stays as it is:
        // "{0}-{1}" with "{1}" and "b" gives "{1}-b". A cut-off "{0" at the end is copied.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? arg0 : arg1;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace Mirubo::lang
