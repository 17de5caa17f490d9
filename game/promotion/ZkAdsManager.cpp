/*
 * Runs promotion requests as coroutine tasks on one kept component. onEnable() starts startUp(),
 * which takes the address and languages from the notice data and ends by setting either
 * isCompleteInit or initFailed. showTask() and iconsTask() wait for one of those flags in
 * prepareContents(), fetch what they need through loadPackage() and then answer. Parsed contents
 * stay in metas, interContents and wallContents, and a filled one is not loaded again;
 * interContents is emptied after a picture closes. Outcomes reach callers through their callback,
 * OnAdsStatus() or both.
 */
#include "game/promotion/ZkAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/promotion/KeptInstance.h"
#include "game/promotion/ZKINFO_SETTING.h"
#include "game/promotion/ZkAdsPackages.h"
#include "game/promotion/ZkInfoManager.h"
#include "game/promotion/interstitialView.h"

namespace ZkAds {

using Kept = KeptInstance<manager>;

// A function-local static, made on first use and independent of any manager object, so listeners
// can be added before the manager exists.
manager::StatusEvent& manager::OnAdsStatus() {
    static StatusEvent e;
    return e;
}

manager* manager::Instance() { return Kept::get("ZkAdsManager"); }

void manager::awake() {
    // Only the instance that claims the slot restores the rotation; Kept::is() in onEnable() holds
    // the start-up to the kept instance too.
    if (!Kept::claim(this)) return;
    interCounter = engine::Context::current().settings().getInt(ZKADS_SETTING::PP_INTER_COUNT, 0);
}

void manager::onEnable() {
    // startedUp_ keeps a later disable and enable from running startUp() again, which would
    // replace loader_ while a load may be using it.
    if (startedUp_ || !Kept::is(this)) return;
    startedUp_ = true;
    startTask(startUp());
}

void manager::onDestroy() { Kept::release(this); }

bool manager::canLoad() const {
    const auto* device = engine::Context::current().service<engine::Device>();
    // A missing device service counts as reachable. A missing loader_ does not; that is the state
    // until startUp() has both an address and a client.
    return loader_ && (!device || device->networkReachable());
}

engine::Task manager::startUp() {
    // The callback shares ownership of this box, so it has somewhere to write even if this
    // coroutine's frame is gone. The data is copied into it because the callback gets only a
    // reference.
    auto info = std::make_shared<std::optional<ZkInfo::InfoData>>();
    // Awaitables are made before the co_await: GCC 12 destroys a lambda made inside one twice.
    engine::TaskHandle asked = ZkInfo::manager::Instance()->GetInfo([info](const ZkInfo::InfoData& d) { *info = d; });
    co_await asked;
    if (!info->has_value()) {
        initFailed = true;
        co_return;
    }
    AssetUrl = (*info)->ZkAdsGetUrl;
    engine::Device fallback;
    const engine::Device* device = engine::Context::current().service<engine::Device>();
    lang = contentLanguage((device ? device : &fallback)->systemLanguage(), (*info)->LangDatas, (*info)->DefaultLang);
    variant = packageVariant(lang);
    auto* http = engine::Context::current().service<engine::HttpClient>();
    if (!http || AssetUrl.empty()) {
        initFailed = true;  // no promotion server: nothing to show
        co_return;
    }
    loader_ = std::make_unique<PackageLoader>(*http, AssetUrl, variant);
    auto result = std::make_shared<std::optional<bool>>();
    loader_->LoadIndex([result](bool ok) { *result = ok; });
    // The wait polls through a plain pointer, which holds because `result` stays in this frame
    // until the wait is over.
    const auto* got = result.get();
    auto indexed = engine::until([got] { return got->has_value(); });
    co_await indexed;
    // has_value() above only says that an answer came; the bool inside says whether the index can
    // be used. One of the two flags must be set on every way out, or prepareContents() would wait
    // forever.
    if (**result) isCompleteInit = true;
    else initFailed = true;
}

engine::Task manager::loadPackage(std::string package, std::function<void(const PackageLoader::Package&)> read) {
    // Leaving without calling `read` keeps the caller's optional empty, and that is how callers
    // notice a failed load.
    if (!canLoad()) co_return;
    auto got = std::make_shared<std::optional<std::shared_ptr<PackageLoader::Package>>>();
    loader_->LoadPackage(package, [got](std::shared_ptr<PackageLoader::Package> p) { *got = std::move(p); });
    const auto* answer = got.get();
    auto loaded = engine::until([answer] { return answer->has_value(); });
    co_await loaded;
    // `*got` is the optional, `**got` the package pointer, which is null when the load failed, and
    // `***got` the package itself.
    if (**got) read(***got);
}

// The result comes back through `ready`. Callers pass it in as false, because the failed start-up
// leaves it untouched.
engine::Task manager::prepareContents(std::shared_ptr<bool> ready) {
    while (!isCompleteInit && !initFailed) co_await engine::seconds(0.2);
    if (initFailed) co_return;
    // The catalogue is kept once read. If loading or reading fails, metas stays empty and the next
    // request tries again.
    if (!metas) {
        engine::Task loading = loadPackage(ZKADS_SETTING::PACKAGE::META,
                                           [this](const PackageLoader::Package& p) { metas = ZkAdsPackages::readMetas(p); });
        co_await std::move(loading);  // the package itself is let go here
    }
    *ready = metas.has_value();
}

// Nothing here clears shown_ by hand; the answer relies on the Ref giving null once the view is
// destroyed.
bool manager::isShowing() const { return shown_.get() != nullptr; }

// -1 means "no particular game" and is tested for in showTask(), so it cannot serve as a real game
// number.
void manager::showInterstitial(InterCallBack callBack) { showInterstitial(-1, std::move(callBack)); }

void manager::showInterstitial(int appID, InterCallBack callBack) {
    if (isShowing()) {
        // One picture at a time: this request is answered at once, nothing else changes.
        if (callBack) callBack(appID, false);
        return;
    }
    startTask(showTask(appID, std::move(callBack)));
}

engine::Task manager::showTask(int appID, InterCallBack callBack) {
    // The reference to appID holds across the waits because parameters live in the coroutine
    // frame. This path raises the status event without calling callBack, and for a rotation
    // request the event carries -1.
    auto error = [&] { OnAdsStatus()(appID, adsType::interstitial, adsStatus::error); };
    auto ready = std::make_shared<bool>(false);
    co_await prepareContents(ready);
    if (!*ready) {
        error();
        co_return;
    }
    if (!interContents) {
        engine::Task loading = loadPackage(ZKADS_SETTING::PACKAGE::INTERSTITIAL,
                                           [this](const PackageLoader::Package& p) { interContents = ZkAdsPackages::readInters(p); });
        co_await std::move(loading);
    }
    if (!interContents) {
        error();
        co_return;
    }
    const int me = ZkInfo::ZKINFO_SETTING::MY_APP_ID();
    const zkAdsInterContent* picture = nullptr;
    const zkAdsMeta* meta = nullptr;
    if (appID == -1) {
        std::vector<int> ids;
        // `ids` keeps the order of interContents, so the index chosen from it also finds the
        // picture.
        for (const auto& c : *interContents) ids.push_back(c.appID);
        if (auto i = chooseInterstitial(interCounter, ids, *metas, me)) {
            picture = &(*interContents)[*i];
            meta = findMeta(*metas, picture->appID);
            // Stored only when the rotation picked a picture, so the next run goes on from the
            // value awake() reads. A request for one game leaves the counter alone.
            engine::Context::current().settings().setInt(ZKADS_SETTING::PP_INTER_COUNT, interCounter);
        }
    } else {
        meta = findMeta(*metas, appID);
        for (const auto& c : *interContents)
            if (c.appID == appID) {
                picture = &c;
                break;
            }
    }
    // Conditions are tested again because they can change during the waits. Two requests made
    // during start-up both pass the test in showInterstitial(); once the first has opened its
    // picture, the second ends here and its callback gets false.
    if (!picture || !meta || isShowing() || !interParent.get()) {
        if (picture && meta && !isShowing()) engine::Log::warning("promotion: no screen layer for the picture");
        if (isShowing() && callBack) callBack(appID, false);
        else error();
        co_return;
    }
    // For a rotation request this is where the real game number replaces -1 in what is reported.
    const int shownId = picture->appID;
    OnAdsStatus()(shownId, adsType::interstitial, adsStatus::open);
    // Empty while the view is up, then true when it was left by opening and false when it was
    // closed.
    auto closed = std::make_shared<std::optional<bool>>();
    shown_ = engine::Ref<interstitialView>(
        interstitialView::Show(interParent.get(), *picture, meta->androidUrl, [closed](bool opened) { *closed = opened; }));
    const auto* answer = closed.get();
    auto isClosed = engine::until([answer] { return answer->has_value(); });
    co_await isClosed;
    if (callBack) callBack(shownId, **closed);
    OnAdsStatus()(shownId, adsType::interstitial, **closed ? adsStatus::success : adsStatus::close);
    interContents.reset();  // the pictures go with their package
}

void manager::loadIcons(IconsCallBack callback) { startTask(iconsTask(std::move(callback))); }

engine::Task manager::iconsTask(IconsCallBack callback) {
    auto error = [] { OnAdsStatus()(-1, adsType::wall, adsStatus::error); };
    auto ready = std::make_shared<bool>(false);
    co_await prepareContents(ready);
    if (!*ready) {
        error();
        co_return;
    }
    // The icons stay loaded after the first success, so later calls answer without another load.
    if (!wallContents) {
        engine::Task loading = loadPackage(ZKADS_SETTING::PACKAGE::WALL,
                                           [this](const PackageLoader::Package& p) { wallContents = ZkAdsPackages::readWalls(p); });
        co_await std::move(loading);
    }
    if (!wallContents) {
        error();
        co_return;
    }
    // Reading `*metas` is valid here because `ready` is true only when metas holds a value.
    if (callback) callback(iconsToShow(*wallContents, *metas, ZkInfo::ZKINFO_SETTING::MY_APP_ID()));
}

void manager::setParents(engine::GameObject* inter, engine::GameObject* wall) {
    interParent = engine::Ref<engine::GameObject>(inter);
    wallParent = engine::Ref<engine::GameObject>(wall);
}

void manager::dumpFields(nlohmann::json& out) const {
    out["AssetUrl"] = AssetUrl;
    out["isCompleteInit"] = isCompleteInit;
    out["initFailed"] = initFailed;
    out["interCounter"] = interCounter;
    out["variant"] = variant;
    // -1 tells a catalogue that is not loaded from one that is loaded but empty, which gives 0.
    out["metas"] = metas ? static_cast<int>(metas->size()) : -1;
    out["showing"] = isShowing();
}

}  // namespace ZkAds
