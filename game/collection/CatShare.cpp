/*
 * Keeps the text of the latest share request and logs it; the text is empty until the first
 * request.
 */
#include "game/collection/CatShare.h"

#include "engine/core/Log.h"

namespace CatShare {

namespace {
std::string& last() {
    static std::string text;
    return text;
}
}  // namespace

void Share_screenShot(const std::string& text) {
    last() = text;
    engine::Log::info("share asked for: " + text);
}

const std::string& LastText() { return last(); }

}  // namespace CatShare
