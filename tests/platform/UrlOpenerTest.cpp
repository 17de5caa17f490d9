/*
 * Checks which addresses UrlOpener accepts and what it remembers in headless mode. isOpenable() is
 * tested alone on a table, then open() is run on an accepted and a refused address to compare its
 * result, the last address and the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

TEST(UrlOpener, OnlyPlainWebAddressesAreOpenable) {
    // Refusals go beyond the scheme: quotes, spaces and line breaks, a user part before '@', an
    // empty host, a port above 65535 and a '%' without two hex digits all fail.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com", true},
        {"HTTPS://Example.com/path?q=1&r=a%20b#top", true},
        {"http://example.com:8080/", true},
        {"https://[2001:db8::1]/x", true},
        {"https://support.example.com/?device=Linux&os=Linux%206.1&version=1.0", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://a b", false},
        {"; rm -rf ~", false},
        {"https://example.com/'$(reboot)'", false},
        {"https://example.com/\"quoted\"", false},
        {"https://bank.example@evil.example/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com:99999", false},
        {"https://example.com/%zz", false},
        {"https://exa\nmple.com", false},
        {"ftp://example.com", false},
        {"", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(UrlOpener::isOpenable(url), ok) << '"' << url << '"';
}

TEST(UrlOpener, HeadlessRemembersWhatItOpensAndLogsRefusals) {
    UrlOpener opener(true);
    EXPECT_TRUE(opener.open("https://example.com/store"));
    EXPECT_EQ(opener.lastUrl(), "https://example.com/store");
    LogCapture log;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // A refused address must not replace the last one opened, and it logs exactly one error.
    EXPECT_EQ(opener.lastUrl(), "https://example.com/store");
    EXPECT_EQ(log.errors().size(), 1u);
}
