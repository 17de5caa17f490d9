#pragma once
#include <string>

namespace Assets::Scripts::GameSean {

/// Texts of the board screen by their text id, read from the English text record
/// until the language manager serves every screen in the player's language.
class BoardTexts {
public:
    static std::string get(int id);
    /// `format` with {0} and {1} replaced.
    static std::string format(std::string format, const std::string& a0, const std::string& a1 = {});
};

}  // namespace Assets::Scripts::GameSean
