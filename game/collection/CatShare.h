#pragma once
#include <string>

/// The collection's one way to share: a screenshot with a text.
namespace CatShare {
void Share_screenShot(const std::string& text);
/// The text of the last share asked for in this run (for the object dump).
const std::string& LastText();
}  // namespace CatShare
