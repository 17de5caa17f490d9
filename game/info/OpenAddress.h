#pragma once
#include <string>

/// Opens a web address of the game (store page, support page) through the platform.
namespace OpenAddress {
/// False, and logged, when the address is empty, refused or could not be opened.
bool open(const std::string& url);
}
