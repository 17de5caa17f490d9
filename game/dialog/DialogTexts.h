#pragma once
#include <string>

/// The one text the dialog looks up itself: the label of the close button it adds
/// when a setting has no button.
namespace DialogTexts {
std::string closeLabel();
}
