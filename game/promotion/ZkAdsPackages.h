#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/promotion/PackageLoader.h"
#include "game/promotion/ZkAdsContents.h"

namespace ZkAds {

/// The records inside the promotion packages. Each reader takes the named record of a
/// loaded package and gives nothing (logged) when it is missing, of the wrong shape or
/// names a picture that is not a PNG of the package within the picture limit.
struct ZkAdsPackages {
    /// The largest picture a package may bring (2048 x 2048).
    static constexpr long long MAX_PICTURE_PIXELS = 2048LL * 2048LL;

    static std::optional<std::vector<zkAdsMeta>> readMetas(const PackageLoader::Package& p);
    static std::optional<std::vector<zkAdsInterContent>> readInters(const PackageLoader::Package& p);
    static std::optional<std::vector<zkAdsWallContent>> readWalls(const PackageLoader::Package& p);
};

}  // namespace ZkAds
