#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

namespace engine {
class Sprite;
}

/// The studio's other games: the catalogue and the pictures of the promotion packages.
namespace ZkAds {

enum class adsType { interstitial = 0, wall = 1, native = 2 };
enum class adsStatus { open = 0, close = 1, success = 2, error = 3 };

struct ZKADS_SETTING {
    static constexpr const char* PP_INTER_COUNT = "zkads_inter_count";
    struct PACKAGE {
        static constexpr const char* META = "zkadsmeta";
        static constexpr const char* INTERSTITIAL = "zkadsinter";
        static constexpr const char* WALL = "zkadswall";
    };
    struct ASSET {
        static constexpr const char* META = "zkAdsMetaData";
        static constexpr const char* INTERSTITIAL = "zkAdsInterData";
        static constexpr const char* WALL = "zkAdsWallData";
    };
    static constexpr const char* INTERSTITIAL = "ZkAds/interstitial";
};

struct zkAdsMeta {
    int appID = 0;
    std::string appName;
    std::string appDisc;
    std::string iosUrl;
    std::string androidUrl;
};

struct zkAdsInterContent {
    int appID = 0;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float animSpeed = 0;
    bool animLoop = false;
};

struct zkAdsWallContent {
    int appID = 0;
    std::shared_ptr<engine::Sprite> sprite;
};

struct zkAdsNativeContent {
    zkAdsMeta meta;
    std::shared_ptr<engine::Sprite> sprite;
};

struct zkAdsNativeData {
    std::vector<zkAdsNativeContent> contents;
};

/// The language the promotion content is shown in: the device's when content exists for
/// it, else the feed's default.
engine::SystemLanguage contentLanguage(engine::SystemLanguage device, const std::vector<engine::SystemLanguage>& langDatas,
                                       engine::SystemLanguage defaultLang);
/// The package variant of a language: "jp", "ko", "zhs", "zht", "en"; "jp" for the rest.
std::string packageVariant(engine::SystemLanguage language);

/// A catalogue entry that may be promoted: a real game, not this one, with a store address.
bool isPromotable(const zkAdsMeta* meta, int myAppId);
const zkAdsMeta* findMeta(const std::vector<zkAdsMeta>& metas, int appID);

/// The next picture of the rotation. `counter` is the stored rotation counter: outside
/// 0 … n-1 it starts again at 0; pictures whose game cannot be promoted are skipped,
/// at most one round. On success the index of the picture, and `counter` is left at
/// the picture after it.
std::optional<std::size_t> chooseInterstitial(int& counter, const std::vector<int>& pictureAppIds,
                                              const std::vector<zkAdsMeta>& metas, int myAppId);

/// The icons to show, in order: every icon of a promotable game.
zkAdsNativeData iconsToShow(const std::vector<zkAdsWallContent>& walls, const std::vector<zkAdsMeta>& metas, int myAppId);

}  // namespace ZkAds
