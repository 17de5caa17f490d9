/*
 * Registers a label with the language manager while enabled and writes the texts it is handed into
 * that label.
 */
#include "game/lang/langTxtLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lang/MiruboLangManager.h"

namespace Mirubo::lang {

// Must be found before onEnable(), where SetLoader() may already write a text into the label.
void langTxtLoader::awake() { txtRender = gameObject()->getComponent<engine::Text>(); }
void langTxtLoader::onEnable() { MiruboLangManager::SetLoader(this); }
void langTxtLoader::onDisable() { MiruboLangManager::RemoveLoader(this); }

void langTxtLoader::changeLang(engine::SystemLanguage, const std::string& txt) {
    if (engine::Text* t = txtRender.get()) t->text = txt;
}

void langTxtLoader::dumpFields(nlohmann::json& out) const { out["meta"] = meta.Id; }

}  // namespace Mirubo::lang
