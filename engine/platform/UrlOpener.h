#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Opens web addresses in the system's browser (or store app). Only http and https
/// addresses made of URI characters are opened; anything else is refused and logged,
/// so no text from the network or a file can start a program.
class UrlOpener {
public:
    /// Headless: nothing opens; the address is only remembered.
    explicit UrlOpener(bool headless) : headless_(headless) {}

    /// An http(s) address with a host (and port), no user part, only URI characters.
    static bool isOpenable(std::string_view url);
    /// `value` as one query component: every byte but letters, digits and `-._~` becomes
    /// a percent escape (a space %20), so `+`, `&`, `#` and `=` stay part of the value.
    static std::string encodeComponent(std::string_view value);
    /// `address` with every character a URI cannot hold (spaces, quotes, bytes beyond
    /// ASCII) percent-escaped; URI characters and escapes already made stay as they are.
    static std::string escapeUri(std::string_view address);
    /// False when refused or when the system could not open it.
    bool open(const std::string& url);
    /// The last address accepted.
    const std::string& lastUrl() const { return last_; }

private:
    bool headless_;
    std::string last_;
};

}  // namespace engine
