#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/promotion/PackageLoader.h"
#include "game/promotion/ZkAdsContents.h"

namespace engine {
class GameObject;
}

namespace ZkAds {

class interstitialView;

/// The cross-promotion, one per game: the object "ZkAdsManager", kept across scenes. At
/// start it waits for the notice feed, picks the content language and package variant
/// and loads the package index; promotion requests wait for that. When the index cannot
/// be had (offline, no address, a bad index) the start-up ends as failed and every request
/// reports `error` at once.
class manager : public engine::Component {
public:
    using InterCallBack = std::function<void(int appID, bool opened)>;
    using IconsCallBack = std::function<void(const zkAdsNativeData&)>;
    using StatusEvent = engine::Event<int, adsType, adsStatus>;

    static manager* Instance();
    static StatusEvent& OnAdsStatus();

    /// The next picture of the rotation.
    void showInterstitial(InterCallBack callBack);
    /// The picture of one game.
    void showInterstitial(int appID, InterCallBack callBack);
    void loadIcons(IconsCallBack callback);
    void setParents(engine::GameObject* interParent, engine::GameObject* wallParent);

    std::string AssetUrl;
    bool isCompleteInit = false;
    /// The start-up ended without a package index.
    bool initFailed = false;
    std::optional<std::vector<zkAdsMeta>> metas;
    std::optional<std::vector<zkAdsInterContent>> interContents;
    std::optional<std::vector<zkAdsWallContent>> wallContents;
    int interCounter = 0;
    engine::Ref<engine::GameObject> interParent;
    engine::Ref<engine::GameObject> wallParent;
    engine::SystemLanguage lang = engine::SystemLanguage::English;
    std::string variant;

    bool isShowing() const;

    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::Task startUp();
    /// Waits for the start-up, then the catalogue; false when there is none.
    engine::Task prepareContents(std::shared_ptr<bool> ready);
    /// Loads `package` and hands it to `read` (not when it cannot be had); it goes after that.
    engine::Task loadPackage(std::string package, std::function<void(const PackageLoader::Package&)> read);
    engine::Task showTask(int appID, InterCallBack callBack);
    engine::Task iconsTask(IconsCallBack callback);
    bool canLoad() const;

    bool startedUp_ = false;
    std::unique_ptr<PackageLoader> loader_;
    engine::Ref<interstitialView> shown_;
};

}  // namespace ZkAds
