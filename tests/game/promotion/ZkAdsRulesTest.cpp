/*
 * Checks the promotion rules as plain functions, with no game context and no network. Tables of
 * cases cover the choice of content language and package variant, and the rotation of interstitial
 * pictures; one list of wall entries covers the icon filter. The rotation and icon tests share one
 * catalogue, so changing an entry there shifts the expected results of both.
 */
#include <gtest/gtest.h>

#include "game/promotion/ZkAdsContents.h"

using namespace ZkAds;
using engine::SystemLanguage;

namespace {
// Passed to both rules as the game's own number, so the catalogue needs an entry under it:
// skipping it then depends on the number and not on a missing entry.
constexpr int kMe = 7;
// 1 and 3 can be promoted; 7 is this game, 2 has no Android address, 0 and -4 are no games, 9 is not in the catalogue.
const std::vector<zkAdsMeta> kCatalogue = {
    {1, "Fish Stack", "", "https://ios/1", "https://android/1"}, {2, "Yarn", "", "https://ios/2", ""},
    {3, "Nap Time", "", "", "https://android/3"},               {kMe, "Catnap Blocks", "", "", "https://android/7"},
    {0, "Nothing", "", "", "https://android/0"},                {-4, "Below", "", "", "https://android/-4"},
};
}  // namespace

TEST(ZkAdsRules, LanguageAndPackageVariant) {
    const std::vector<SystemLanguage> langs = {SystemLanguage::Japanese, SystemLanguage::English, SystemLanguage::Thai};
    struct Case {
        SystemLanguage device;
        SystemLanguage language;
        std::string variant;
    };
    for (const Case& c : std::vector<Case>{
             {SystemLanguage::English, SystemLanguage::English, "en"},
             {SystemLanguage::Japanese, SystemLanguage::Japanese, "jp"},
             {SystemLanguage::Thai, SystemLanguage::Thai, "jp"},  // content in Thai, but no Thai packages
             {SystemLanguage::Korean, SystemLanguage::English, "en"},  // not among the feed's languages
             {SystemLanguage::Unknown, SystemLanguage::English, "en"},
         }) {
        // The result feeds packageVariant below, so a wrong fallback shows up twice, as a language
        // and as a variant mismatch.
        const SystemLanguage l = contentLanguage(c.device, langs, SystemLanguage::English);
        EXPECT_EQ(l, c.language) << engine::languageName(c.device);
        EXPECT_EQ(packageVariant(l), c.variant) << engine::languageName(c.device);
    }
    struct V {
        SystemLanguage l;
        const char* v;
    };
    // The variant has a fallback of its own: Spanish and plain Chinese end in "jp", although the
    // language fallback passed above is English.
    for (const V& v : std::vector<V>{{SystemLanguage::Korean, "ko"}, {SystemLanguage::ChineseSimplified, "zhs"},
                                     {SystemLanguage::ChineseTraditional, "zht"}, {SystemLanguage::Spanish, "jp"},
                                     {SystemLanguage::Chinese, "jp"}})
        EXPECT_EQ(packageVariant(v.l), v.v) << engine::languageName(v.l);
}

TEST(ZkAdsRules, RotationSkipsWhatCannotBePromotedAndWraps) {
    struct Case {
        const char* what;
        std::vector<int> pictures;
        int counter;
        // An index into pictures, not a game number; nullopt when no picture qualifies.
        std::optional<std::size_t> picture;
        // The index after the chosen one, wrapped: for {0, -4, 3} the choice is index 2, and 3 of
        // 3 becomes 0.
        int counterAfter;
    };
    const std::vector<Case> cases = {
        {"first picture", {1, 3}, 0, 0, 1},
        {"second picture", {1, 3}, 1, 1, 0},
        {"counter past the end starts again", {1, 3}, 2, 0, 1},
        {"negative stored counter", {1, 3}, -5, 0, 1},
        {"own game skipped", {kMe, 3}, 0, 1, 0},
        {"no android address skipped", {2, 1}, 0, 1, 0},
        {"no game number skipped", {0, -4, 3}, 0, 2, 0},
        {"not in the catalogue skipped", {9, 1}, 0, 1, 0},
        {"skipping wraps to the start", {1, 2, kMe}, 1, 0, 1},
        {"a full round fails and keeps the counter", {2, kMe, 0, 9}, 2, std::nullopt, 2},
        {"no pictures", {}, 3, std::nullopt, 3},
    };
    for (const auto& c : cases) {
        int counter = c.counter;
        // The counter is advanced through the reference, so this call has to come before the
        // counter is compared.
        EXPECT_EQ(chooseInterstitial(counter, c.pictures, kCatalogue, kMe), c.picture) << c.what;
        EXPECT_EQ(counter, c.counterAfter) << c.what;
    }
}

TEST(ZkAdsRules, IconsAreThoseOfOtherGamesWithAnAndroidAddressInOrder) {
    std::vector<zkAdsWallContent> walls;
    // The order differs from the catalogue's, so the expected 3, 1, 0 shows that the wall order is
    // kept; 7, 2 and 9 drop out.
    for (int id : {3, kMe, 2, 9, 1, 0}) walls.push_back({id, nullptr});
    auto icons = iconsToShow(walls, kCatalogue, kMe);
    std::vector<int> ids;
    for (auto& c : icons.contents) ids.push_back(c.meta.appID);
    // 0 has an entry with an address: the icon rule asks no more than that.
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 0}));
}
