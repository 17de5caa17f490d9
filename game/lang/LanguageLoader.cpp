/*
 * Selects the language to show and holds its texts, settings and sprites. A change by target is
 * turned into a change by index, which picks the first candidate with readable texts, sets
 * LanguageIdx and Language and lets LoadResourcesData() fill the three slots. The lookups and the
 * two updates of on-screen elements read from those slots, so they answer for the language last
 * loaded.
 */
#include "game/lang/LanguageLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "game/lang/IAutolangSpriteLoader.h"
#include "game/lang/IAutolangTxtLoader.h"
#include "game/lang/MiruboLangManager.h"
#include "game/lang/SystemLanguageEx.h"
#include "game/lang/langChangeObject.h"

namespace Mirubo::lang {

namespace {
int positionOf(const std::vector<engine::SystemLanguage>& all, engine::SystemLanguage lang) {
    auto it = std::find(all.begin(), all.end(), lang);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}
}  // namespace

void LanguageLoader::ChangeLanguage(int allLangIdx) {
    initialized_ = true;
    const auto& all = MiruboLangManager::AllLangs();
    // An index outside the list, -1 included, asks for the device language.
    const bool listed = allLangIdx >= 0 && allLangIdx < static_cast<int>(all.size());
    const engine::SystemLanguage wanted = listed ? all[static_cast<std::size_t>(allLangIdx)]
                                                 : MiruboLangManager::deviceLanguage();
    // The language asked for, else English, else Japanese, else the first listed; a
    // language whose texts cannot be read counts as not there.
    std::vector<engine::SystemLanguage> order{wanted, LangGrobalSetting::DEFAULT_LANG,
                                              LangGrobalSetting::DEFAULT_LANG_SECOND};
    // Repeats in the order only retry a language that has already failed. With Japanese and
    // English listed and French wanted, French has no position and is skipped, English is at 1,
    // and LanguageIdx becomes 1 if its texts load.
    order.insert(order.end(), all.begin(), all.end());
    int pos = -1;
    for (engine::SystemLanguage l : order) {
        const int p = positionOf(all, l);
        if (p >= 0 && MiruboLangManager::LoadResouceExecute<langTxtContents>(
                          SystemLanguageEx::GetResoucesPath(l, langContentType::txt))) {
            pos = p;
            break;
        }
    }
    if (pos >= 0 && all[static_cast<std::size_t>(pos)] != wanted)
        MiruboLangManager::reportOnce("fallback " + engine::languageName(wanted),
                                      "there are no texts in " + engine::languageName(wanted) + "; showing " +
                                          engine::languageName(all[static_cast<std::size_t>(pos)]),
                                      false);
    if (pos < 0 && !all.empty())
        MiruboLangManager::reportOnce("no texts", "no language has readable texts; no texts can be shown");
    LanguageIdx = pos;
    // With nothing readable, Language still names the wanted one while LanguageIdx is -1, which
    // makes LoadResourcesData() use empty records.
    Language = pos >= 0 ? all[static_cast<std::size_t>(pos)] : wanted;
    LoadResourcesData();
}

bool LanguageLoader::ChangeLanguage(const langChangeObject& target) {
    const int pos = positionOf(MiruboLangManager::AllLangs(), target.lang);
    // The flag lets the first call load whatever LanguageIdx holds. After that, an unlisted
    // language has position -1, which the index form takes as a request for the device language.
    if (initialized_ && pos == LanguageIdx) return false;
    ChangeLanguage(pos);
    return true;
}

void LanguageLoader::LoadResourcesData() {
    const bool any = LanguageIdx >= 0;
    auto load = [&](auto& slot, langContentType type) {
        using T = typename std::decay_t<decltype(slot)>::element_type;
        slot = any ? MiruboLangManager::LoadResouceExecute<T>(SystemLanguageEx::GetResoucesPath(Language, type)) : nullptr;
        // An empty record stands in for a missing one, so the settings can be read below without a
        // null check.
        if (!slot) slot = std::make_shared<T>();
    };
    load(TxtContents, langContentType::txt);
    load(LangageSetting, langContentType::setting);
    load(SpriteContents, langContentType::sprite);
    if (LangageSetting->defaultFont.empty()) {
        // The record is shared through the resource cache: change a copy.
        auto s = std::make_shared<langSetting>(*LangageSetting);
        s->defaultFont = PLATFORM_DEFAULT_FONT;
        LangageSetting = s;
    }
    // Announced last, when all three slots belong to the new language.
    MiruboLangManager::contentChanged();
}

std::optional<std::string> LanguageLoader::GetTxt(const LangMeta& meta) const {
    if (!TxtContents) return std::nullopt;
    // On a repeated id the first entry wins.
    for (const langTxtContent& c : TxtContents->contents)
        if (c.meta.Id == meta.Id) return c.txt;
    return std::nullopt;
}

std::shared_ptr<engine::Sprite> LanguageLoader::GetSprite(const std::string& spriteName) const {
    if (!SpriteContents) return nullptr;
    // The lang:: prefix is needed because the parameter hides the function of the same name.
    for (const auto& s : SpriteContents->sprites)
        if (s && lang::spriteName(*s) == spriteName) return s;
    return nullptr;
}

void LanguageLoader::ChangeTxtLoader(IAutolangTxtLoader& loader) const {
    auto txt = GetTxt(loader.Meta());
    // A missing or empty text leaves the element as it was.
    if (txt && !txt->empty()) loader.changeLang(Language, *txt);
}

void LanguageLoader::ChangeSpriteSpriteLoader(IAutolangSpriteLoader& loader) const {
    if (auto sprite = GetSprite(loader.spriteName())) loader.changeLang(Language, sprite);
}

void LanguageLoader::dumpFields(nlohmann::json& out) const {
    out["language"] = engine::languageName(Language);
    out["languageIdx"] = LanguageIdx;
    if (LangageSetting) {
        out["defaultFont"] = LangageSetting->defaultFont;
        out["defaultSize"] = LangageSetting->defaultSize;
    }
    out["texts"] = TxtContents ? TxtContents->contents.size() : 0;
}

}  // namespace Mirubo::lang
