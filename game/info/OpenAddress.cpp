/*
 * Hands a non-empty address to the current context's opener and returns that opener's answer to
 * the caller.
 */
#include "game/info/OpenAddress.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace OpenAddress {

bool open(const std::string& url) {
    if (url.empty()) {
        engine::Log::warning("there is no address to open");
        return false;
    }
    // hasCurrent() is asked first, so current() is reached only when a context is in place.
    auto* opener = engine::Context::hasCurrent() ? engine::Context::current().service<engine::UrlOpener>() : nullptr;
    if (!opener) {
        engine::Log::warning("nothing can open " + url + " on this machine");
        return false;
    }
    return opener->open(url);
}

}  // namespace OpenAddress
