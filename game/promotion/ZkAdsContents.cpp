/*
 * Holds the selection rules for promotion content as plain functions over the lists passed in,
 * with no state of their own. The rotation counter belongs to the caller, who has to store it
 * between calls.
 */
#include "game/promotion/ZkAdsContents.h"

#include <algorithm>

namespace ZkAds {

using engine::SystemLanguage;

SystemLanguage contentLanguage(SystemLanguage device, const std::vector<SystemLanguage>& langDatas,
                               SystemLanguage defaultLang) {
    return std::find(langDatas.begin(), langDatas.end(), device) != langDatas.end() ? device : defaultLang;
}

std::string packageVariant(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese: return "jp";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::ChineseSimplified: return "zhs";
        case SystemLanguage::ChineseTraditional: return "zht";
        case SystemLanguage::English: return "en";
        default: return "jp";
    }
}

bool isPromotable(const zkAdsMeta* meta, int myAppId) {
    return meta && meta->appID > 0 && meta->appID != myAppId && !meta->androidUrl.empty();
}

// The pointer leads into metas, so it is valid only while that vector lives unchanged. With
// duplicate numbers the first entry wins.
const zkAdsMeta* findMeta(const std::vector<zkAdsMeta>& metas, int appID) {
    auto it = std::find_if(metas.begin(), metas.end(), [appID](const zkAdsMeta& m) { return m.appID == appID; });
    return it == metas.end() ? nullptr : &*it;
}

std::optional<std::size_t> chooseInterstitial(int& counter, const std::vector<int>& pictureAppIds,
                                              const std::vector<zkAdsMeta>& metas, int myAppId) {
    const int n = static_cast<int>(pictureAppIds.size());
    if (n == 0) return std::nullopt;
    // The number of pictures may have shrunk since the counter was stored.
    if (counter < 0 || counter >= n) counter = 0;
    for (int tried = 0; tried < n; ++tried) {
        const int index = counter;
        // The counter moves on before the test, so skipped pictures are passed for good. With
        // three pictures, counter 2 and picture 2 not promotable, the result is 0 and the counter
        // ends at 1.
        counter = (counter + 1) % n;
        if (isPromotable(findMeta(metas, pictureAppIds[index]), myAppId)) return static_cast<std::size_t>(index);
    }
    return std::nullopt;
}

zkAdsNativeData iconsToShow(const std::vector<zkAdsWallContent>& walls, const std::vector<zkAdsMeta>& metas,
                            int myAppId) {
    zkAdsNativeData out;
    for (const auto& w : walls) {
        if (w.appID == myAppId) continue;
        const zkAdsMeta* m = findMeta(metas, w.appID);
        // The catalogue entry is copied, so the result does not depend on metas staying alive.
        if (m && !m->androidUrl.empty()) out.contents.push_back({*m, w.sprite});
    }
    return out;
}

}  // namespace ZkAds
