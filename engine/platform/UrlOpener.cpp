/*
 * Checks web addresses and passes them to the system's browser. open() goes through isOpenable(),
 * which tests length, scheme, characters and escapes before validHost() looks at the host and
 * port; in headless mode the address is recorded and logged but not launched. encodeComponent()
 * and escapeUri() help callers build addresses that pass those tests: the first is for a single
 * value, the second for a whole address.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// In bytes, counted over the whole address including the scheme.
constexpr std::size_t kMaxLength = 4096;

// The cast keeps bytes above 127 from reaching isxdigit() as negative values, which is undefined.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
// ASCII only and independent of the C locale, unlike std::isalnum().
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// RFC 3986 characters, less the quote, which some desktop launchers pass through a shell.
bool uriChar(char c) { return isAlnum(c) || (c != 0 && std::strchr("-._~:/?#[]@!$&()*+,;=%", c) != nullptr); }

// Writes one byte as two uppercase hex digits: 0xE9 gives E from the upper four bits and 9 from
// the lower, so "%E9". A UTF-8 character of several bytes takes one call for each byte.
void percentEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// Only `s` is lowered, so `prefix` must be given in lowercase.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool validHost(std::string_view authority) {
    std::string_view host = authority;
    // Keeps its leading colon until the check below, so that empty means "no port given" while a
    // lone ":" is refused.
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        // In "[::1]:8080" the bracket closes at 4, leaving "::1" and ":8080". A position below 2
        // means empty brackets.
        if (close == std::string_view::npos || close < 2) return false;
        for (char c : host.substr(1, close - 1))
            if (!isHex(c) && c != ':' && c != '.') return false;
        port = host.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else {
        auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || host.front() == '.' || host.front() == '-') return false;
        for (char c : host)
            if (!isAlnum(c) && c != '-' && c != '.') return false;
    }
    if (!port.empty()) {
        port.remove_prefix(1);
        // Five digits at most keep the value within 99999, so it can't overflow before the range
        // test; 70000 passes here and fails there.
        if (port.empty() || port.size() > 5) return false;
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 65535) return false;
    }
    return true;
}
}  // namespace

bool UrlOpener::isOpenable(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    // Index of the first character after the scheme.
    std::size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!uriChar(url[i])) return false;
        // A percent sign needs two hex digits after it; the size test comes first so that nothing
        // is read past the end.
        if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) return false;
    }
    // The authority ends at the first /, ? or #. Without one, find_first_of() gives npos and
    // substr() cuts the oversized count to what is left. An @ later in the path is thus no
    // obstacle.
    std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // A user part ("https://bank.example@evil.example") only serves to mislead.
    if (authority.find('@') != std::string_view::npos) return false;
    return validHost(authority);
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        Log::error("refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before the launch, so it also holds an address that SDL then fails to open; a
    // refused address leaves it unchanged.
    last_ = url;
    if (headless_) {
        Log::info("headless: would open " + url);
        return true;
    }
    // SDL starts the browser directly, with no shell in between.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// For one value inside an address: delimiters and the percent sign are escaped too, so "a&b c"
// becomes "a%26b%20c". Encoding twice escapes the escapes.
std::string UrlOpener::encodeComponent(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out += c;
        else percentEscape(out, static_cast<unsigned char>(c));
    }
    return out;
}

// Leaves delimiters and finished escapes alone, so a second run changes nothing: "50% a%20b"
// becomes "50%25%20a%20b" and stays so. It doesn't look at the scheme or host; that remains with
// isOpenable().
std::string UrlOpener::escapeUri(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool escapeMade = c == '%' && i + 2 < address.size() && isHex(address[i + 1]) && isHex(address[i + 2]);
        if (c != '%' ? uriChar(c) : escapeMade) out += c;
        else percentEscape(out, static_cast<unsigned char>(c));
    }
    return out;
}

}  // namespace engine
