/*
 * Converts between spaced hex text and raw bytes, so tests can write binary input and show output
 * readably.
 */
#pragma once
#include <string>
#include <string_view>

/// "dc 00 12 c0" → the bytes; spaces are ignored.
inline std::string hexBytes(std::string_view text) {
    // Setting bit 0x20 folds upper case to lower, so C and c both give 12. Other characters are
    // not checked.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        // Takes two characters at once, so digits must come in complete pairs with no space inside
        // a pair.
        out.push_back(static_cast<char>(nibble(text[i]) * 16 + nibble(text[i + 1])));
        ++i;
    }
    return out;
}

inline std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}
