/*
 * Connects a button's click to the entry picked in the language drop-down, from subscribing in
 * start() to leaving in onDestroy().
 */
#include "game/lang/changeLangBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/lang/langChangeObject.h"
#include "game/lang/langageDropDown.h"

namespace Mirubo::lang {

void changeLangBtn::awake() {
    if (!btn) btn = gameObject()->getComponent<engine::Button>();
}

void changeLangBtn::start() {
    if (engine::Button* b = btn.get()) token_ = b->onClick.add([this] { Press(); });
}

void changeLangBtn::onDestroy() {
    if (engine::Button* b = btn.get()) b->onClick.remove(token_);
}

void changeLangBtn::Press() {
    langageDropDown* d = dropDown.get();
    if (!d) return;
    const int idx = d->chooseIdx;
    // With three entries, 0 to 2 pass; -1 (nothing picked yet) stops here, as does any index while
    // the list is empty.
    if (idx < 0 || idx >= static_cast<int>(d->langs.size())) return;
    d->langs[static_cast<std::size_t>(idx)]->ChangeLang();
}

}  // namespace Mirubo::lang
