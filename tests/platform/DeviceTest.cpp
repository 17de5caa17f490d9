/*
 * Checks how the system language is read from locale names and environment variables, and how
 * Device reports its facts. The locale table and the name round trip test plain functions; the
 * Device tests then set variables through Env or fill in `overrides` and read the results back. An
 * override takes precedence over both the environment and values set earlier.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Device.h"

using namespace engine;
using L = SystemLanguage;

TEST(SystemLanguage, FromLocales) {
    // For Chinese the script decides before the region: zh-HK is traditional, yet zh-Hans-HK is
    // simplified, and zh-Hant-CN is traditional although zh_CN is simplified. A bare "zh" stays
    // plain Chinese. Encodings and modifiers after '.' or '@' do not matter.
    const std::pair<const char*, L> cases[] = {
        {"en_US.UTF-8", L::English},       {"ja_JP", L::Japanese},         {"ko-KR", L::Korean},
        {"th_TH.UTF-8", L::Thai},          {"es-419", L::Spanish},         {"ru", L::Russian},
        {"pt_BR", L::Portuguese},          {"nb_NO", L::Norwegian},        {"sr@latin", L::SerboCroatian},
        {"iw_IL", L::Hebrew},              {"de_CH.ISO-8859-1", L::German}, {"hi_IN", L::Hindi},
        {"zh-Hans", L::ChineseSimplified}, {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh-SG", L::ChineseSimplified},
        {"zh-Hans-HK", L::ChineseSimplified}, {"zh-Hant", L::ChineseTraditional}, {"zh_TW", L::ChineseTraditional},
        {"zh-HK", L::ChineseTraditional},  {"zh-Hant-CN", L::ChineseTraditional}, {"zh", L::Chinese},
        {"C", L::Unknown},                 {"", L::Unknown},               {"xx_YY", L::Unknown},
    };
    for (auto& [locale, want] : cases) EXPECT_EQ(languageFromLocale(locale), want) << '"' << locale << '"';
}

TEST(SystemLanguage, NamesRoundTrip) {
    // Relies on Unknown being the last enumerator, with the values before it running on from 0
    // without gaps. Unknown has a name that parses back too.
    for (int i = 0; i <= static_cast<int>(L::Unknown); ++i) {
        auto l = static_cast<L>(i);
        EXPECT_EQ(parseLanguage(languageName(l)), l) << languageName(l);
    }
    EXPECT_EQ(languageName(L::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(parseLanguage("japanese"), L::Japanese) << "the command line may write it in any case";
    EXPECT_EQ(parseLanguage("Klingon"), std::nullopt);
    EXPECT_EQ(parseLanguage(""), std::nullopt);
}

namespace {
// Sets locale variables for one test and puts back what was there.
class Env {
public:
    // A null value unsets the variable. List a name only once: a second entry would save the value
    // just set and put that back last.
    explicit Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            // The old value is copied because setenv may invalidate the pointer from getenv. Null
            // is kept apart from an empty string, so an unset variable is unset again afterwards.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
    }
    ~Env() {
        for (auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST(Device, LanguageFromTheEnvironmentAndOverrides) {
    Device d;
    {
        // All four variables are set or cleared in each block, so the locale of the machine
        // running the test cannot leak in.
        Env env{{"LC_ALL", nullptr}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", nullptr}};
        EXPECT_EQ(d.systemLanguage(), L::Japanese) << "LC_MESSAGES outranks LANG";
    }
    {
        Env env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "zh_TW.UTF-8"}, {"LANGUAGE", nullptr}};
        EXPECT_EQ(d.systemLanguage(), L::ChineseTraditional);
    }
    {
        Env env{{"LC_ALL", "C"}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", nullptr}};
        EXPECT_EQ(d.systemLanguage(), L::Unknown);
    }
    // Set after the Env blocks have restored the real environment, so the override must win
    // whatever that holds.
    d.overrides.language = L::Korean;
    EXPECT_EQ(d.systemLanguage(), L::Korean);
}

TEST(Device, FactsAndOverrides) {
    Device d;
    EXPECT_EQ(d.platformName(), "Linux");
    // rfind from position 0 can match only at the start, so this tests for a prefix; the version
    // after it depends on the machine.
    EXPECT_EQ(d.operatingSystem().rfind("Linux ", 0), 0u) << d.operatingSystem();
    d.setScreenSize(750, 1334);
    EXPECT_EQ(d.screenSize(), (ScreenSize{750, 1334}));
    d.setApplicationVersion("1.2.0");
    EXPECT_EQ(d.applicationVersion(), "1.2.0");

    d.overrides.networkReachable = false;
    d.overrides.platformName = "Android";
    d.overrides.operatingSystem = "Android OS 14 / API-34";
    // Replaces the 750 x 1334 set above, which shows that an override also beats setScreenSize().
    d.overrides.screenSize = ScreenSize{1080, 1920};
    EXPECT_FALSE(d.networkReachable());
    EXPECT_EQ(d.platformName(), "Android");
    EXPECT_EQ(d.operatingSystem(), "Android OS 14 / API-34");
    EXPECT_EQ(d.screenSize(), (ScreenSize{1080, 1920}));
}
