/*
 * Answers questions about the machine from SDL, the environment and the operating system's own
 * calls. The instance getters look at `overrides` first and query the system only when the
 * matching field is empty. Language detection runs from preferredLocale() through
 * languageFromLocale(), and the helpers at the top filter out values that carry no information.
 * Where nothing can be found out, the getters fall back to a neutral answer such as an empty
 * string, a zero size or false.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// "C" and "POSIX" say that nobody chose a language.
bool meaningful(const char* locale) {
    // The null and empty tests must stay first, since getenv() results are passed in directly and
    // strcmp() can't take null. The "C." prefix covers forms such as "C.UTF-8".
    return locale && *locale && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0 &&
           std::strncmp(locale, "C.", 2) != 0;
}

// Gives the first meaningful entry as "ll" or "ll_RR", for example "pt_BR", or "" when there is
// none.
std::string fromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string out;
    // The array ends with an entry whose language is null, and the pointer itself is null when SDL
    // knows no locales.
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        if (!meaningful(l->language)) continue;
        out = l->language;
        if (l->country) out += std::string("_") + l->country;
        break;
    }
    // One call frees the whole array; `out` holds copies by now.
    SDL_free(locales);
    return out;
}

std::string distribution() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
            // Values may be quoted in either style: "Debian" with its quotes is 8 characters, and
            // the 6 from index 1 are kept.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
            return v;
        }
    return "";
}

// Interfaces can be listed without an address or with one of another family, such as a link-layer
// address; neither counts as being on a network.
bool usableAddress(const sockaddr* a) {
    if (!a) return false;
    if (a->sa_family == AF_INET) {
        auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE;  // 169.254/16: no network gave this address
    }
    if (a->sa_family == AF_INET6) {
        const auto& ip = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
    }
    return false;
}
}  // namespace

std::string Device::preferredLocale() {
    // A variable set to "C" or "POSIX" doesn't end the search; the next source is asked.
    for (const char* var : {"LC_ALL", "LC_MESSAGES"})
        if (const char* v = std::getenv(var); meaningful(v)) return v;
    if (std::string sdl = fromSdl(); !sdl.empty()) return sdl;
    if (const char* v = std::getenv("LANG"); meaningful(v)) return v;
    return "";
}

SystemLanguage Device::systemLanguage() const {
    if (overrides.language) return *overrides.language;
    return languageFromLocale(preferredLocale());
}

ScreenSize Device::screenSize() const {
    if (overrides.screenSize) return *overrides.screenSize;
    if (screen_) return *screen_;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    // A size of 0 x 0 means unknown, so check before dividing by it.
    return {};
}

bool Device::networkReachable() const {
    if (overrides.networkReachable) return *overrides.networkReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An interface appears once for each of its addresses; the loop stops at the first entry that
    // passes all the tests.
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && usableAddress(i->ifa_addr);
    }
    freeifaddrs(list);
    return up;
}

std::string Device::platformName() const {
    if (overrides.platformName) return *overrides.platformName;
    return SDL_GetPlatform();
}

std::string Device::operatingSystem() const {
    if (overrides.operatingSystem) return *overrides.operatingSystem;
    utsname u{};
    // The fallback honours an override of platformName.
    if (uname(&u) != 0) return platformName();
    std::string os = std::string(u.sysname) + " " + u.release + " " + u.machine;
    if (std::string d = distribution(); !d.empty()) os += " (" + d + ")";
    return os;
}

}  // namespace engine
