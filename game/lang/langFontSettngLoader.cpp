/*
 * Scales a label's original font size and picks its font for the current language, once when
 * enabled and again on each switch announced while it stays enabled.
 */
#include "game/lang/langFontSettngLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

langFontSettngLoader::Choice langFontSettngLoader::Choose(const std::vector<langFontData>& entries,
                                                          engine::SystemLanguage lang, const langSetting& setting,
                                                          int originalFontSize) {
    const float defaultSize = checkedFontScale(setting.defaultSize, "the language's defaultSize");
    float size = defaultSize;
    std::string font;
    auto it = std::find_if(entries.begin(), entries.end(), [lang](const langFontData& e) { return e.targetLang == lang; });
    if (it != entries.end()) {
        // A size of exactly 1.0 means the entry sets none: with a default of 1.2 and an original
        // size of 20, the label gets 24.
        size = it->size == 1.0f ? defaultSize : checkedFontScale(it->size, "a label's font size for " + engine::languageName(lang));
        font = it->font;
    }
    if (font.empty()) font = setting.defaultFont;
    // A hair of tolerance, so 0.9 x 20 is 18 and not the 17.99... a float multiplier gives.
    const double px = std::floor(static_cast<double>(size) * static_cast<double>(originalFontSize) + 1e-4);
    // Clamped while still a double, before the cast to int: a size of 2.0 on 300 gives 600 and is
    // cut to 512, and a result of 0 becomes 1.
    return {font, static_cast<int>(std::clamp(px, 1.0, static_cast<double>(MAX_FONT_SIZE)))};
}

void langFontSettngLoader::awake() {
    txtRender = gameObject()->getComponent<engine::Text>();
    // Kept as the base for later scaling, so switches do not build up: 20 at 1.5 is 30, and then
    // at 0.9 it is 18, not 27.
    if (txtRender) originalFontSize = static_cast<std::int32_t>(std::lround(txtRender->fontSize));
}

void langFontSettngLoader::onEnable() {
    token_ = MiruboLangManager::OnChangeLangage().add([this](const LangArgs&) { Apply(); });
    // A switch made while this was disabled went unheard, so catch up now.
    Apply();
}

void langFontSettngLoader::onDisable() { MiruboLangManager::OnChangeLangage().remove(token_); }

void langFontSettngLoader::Apply() {
    engine::Text* t = txtRender.get();
    if (!t) return;
    Choice c = Choose(uniqFontSetting, MiruboLangManager::Language(), MiruboLangManager::LangageSetting(), originalFontSize);
    t->font = c.font;
    t->fontSize = static_cast<float>(c.size);
}

}  // namespace Mirubo::lang
