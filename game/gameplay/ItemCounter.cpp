/*
 * Switches the badge between a number and the video sign, depending on the count.
 */
#include "game/gameplay/ItemCounter.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lang/LangStringLoader.h"

namespace Assets::Scripts::GameSean {

void ItemCounter::showNumber(int number) {
    // Kept as given, even when zero or negative, though both of those show the video sign.
    shown_ = number;
    const bool has = number > 0;
    if (numberBacth) numberBacth->setActive(has);
    if (textNumber) {
        textNumber->gameObject()->setActive(has);
        // At zero the old text stays, since its object is hidden.
        if (has) textNumber->text = Mirubo::lang::Format("{0}", std::to_string(number));
    }
    if (movieBacth) movieBacth->setActive(!has);
}

void ItemCounter::dumpFields(nlohmann::json& out) const {
    out["number"] = shown_;
    out["movie"] = movieBacth && movieBacth->activeSelf();
}

}  // namespace Assets::Scripts::GameSean
