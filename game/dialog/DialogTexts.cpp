#include "game/dialog/DialogTexts.h"

#include "game/gameplay/BoardTexts.h"

namespace DialogTexts {

namespace {
/// The text id of "Close".
constexpr int CLOSE = 1;
}  // namespace

// Read from the English text record until the language manager serves every screen.
std::string closeLabel() { return Assets::Scripts::GameSean::BoardTexts::get(CLOSE); }

}  // namespace DialogTexts
