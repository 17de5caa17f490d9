/*
 * Fetches notice data once per run and serves the merged result to whoever asks. startUp() posts
 * the request, stores a good answer in the settings through Data() and rebuilds info_, then sets
 * loaded_ however the request ended. GetInfo() callers poll loaded_ in their own tasks, and the
 * first one builds info_ if no answer did. buildInfo() lays the stored answer over the defaults
 * from the resources, so it must run after the store.
 */
#include "game/promotion/ZkInfoManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/promotion/KeptInstance.h"
#include "game/promotion/NetWorkUtil.h"
#include "game/promotion/ZKINFO_SETTING.h"

namespace ZkInfo {

using Kept = KeptInstance<manager>;

manager* manager::Instance() { return Kept::get("ZkInfoManager"); }

void manager::awake() { Kept::claim(this); }

void manager::onEnable() {
    // askedAtStart_ limits the request to one per object, even when the component is disabled and
    // enabled again.
    if (askedAtStart_ || !Kept::is(this)) return;
    askedAtStart_ = true;
    startTask(startUp());
}

void manager::onDestroy() { Kept::release(this); }

SendData manager::describeInstallation() const {
    SendData s;
    s.ZkAppID = ZKINFO_SETTING::MY_APP_ID();
    // The version is sent only when a readable answer is stored; otherwise the field keeps its
    // initial value.
    if (auto stored = Data()) s.CurrentInfoVer = stored->InfoVer;
    engine::Device fallback;
    const engine::Device* d = engine::Context::current().service<engine::Device>();
    if (!d) d = &fallback;
    s.Lang = engine::languageName(d->systemLanguage());
    s.Device = d->platformName();
    s.Os = d->operatingSystem();
    s.AppVer = d->applicationVersion();
    return s;
}

engine::Task manager::startUp() {
    loaded_ = false;
    const std::string url = ZKINFO_SETTING::GET_URL();
    // Without an address no request is made, but the task still goes on to set loaded_, so waiting
    // callers are served from the stored data or the defaults.
    if (url.empty()) {
        lastResult_ = "no notice address";
    } else {
        lastResult_ = "asking";
        // Made before the co_await: GCC 12 destroys a lambda made inside one twice.
        engine::Task asking = NetWorkUtil::PostJson(
            url, describeInstallation().toJson(),
            [this](bool success, const std::string& text) {
                // Both failure branches leave the settings and info_ as they were; waitForInfo()
                // then builds from the last good answer.
                if (!success) {
                    lastResult_ = "failed";
                    engine::Log::warning("notice feed: no answer (" + engine::Log::quote(text, 120) + ")");
                    return;
                }
                std::string why;
                // An empty text skips the parser, so `why` stays empty and the warning says
                // "(empty)" instead of a parse reason.
                auto answer = text.empty() ? std::nullopt : GetData::parse(text, &why);
                if (!answer) {
                    lastResult_ = "refused";
                    engine::Log::warning("notice feed: the answer is not notice data" +
                                         (why.empty() ? std::string(" (empty)") : ": " + why));
                    return;
                }
                // Storing comes first because buildInfo() reads the answer back from the settings,
                // not from `answer`.
                Data(*answer);
                buildInfo();
                lastResult_ = "stored";
            },
            ZKINFO_SETTING::TIME_OUT);
        co_await std::move(asking);
    }
    co_await engine::nextFrame();
    // Set on success and failure alike; if any path skipped it, every GetInfo() caller would wait
    // forever.
    loaded_ = true;
}

// Each call gets its own waiting task, and the handle lets a coroutine wait for it, as the
// promotion start-up does.
engine::TaskHandle manager::GetInfo(InfoCallback callback) { return startTask(waitForInfo(std::move(callback))); }

engine::Task manager::waitForInfo(InfoCallback callback) {
    while (!loaded_) co_await engine::seconds(0.1);
    // info_ is still empty when the request failed, was refused or was never made. After this line
    // it has a value, so the callback can be given `*info_`.
    if (!info_) buildInfo();
    if (callback) callback(*info_);
}

void manager::buildInfo() {
    auto& res = engine::Context::current().resources();
    auto defaults = res.tryRead(ZKINFO_SETTING::DEFAULT_DATA_RESOUCES_PATH, [](const engine::JsonReader& r) {
        InfoData d;
        d.ShareTxt = r["ShareTxt"].string();
        d.ShareUrl_Ios = r["ShareUrl_Ios"].string();
        d.ShareUrl_Android = r["ShareUrl_Android"].string();
        d.ZkAdsGetUrl = r["ZkAdsGetUrl"].string();
        d.DefaultLang = InfoData::languageOr(r["DefaultLang"].string(), engine::SystemLanguage::English);
        // Names that are not known languages are left out of the list without failing the read,
        // while an unknown DefaultLang becomes English.
        for (const auto& item : r["LangDatas"].items())
            if (auto l = engine::parseLanguage(item.string())) d.LangDatas.push_back(*l);
        return d;
    });
    // Unreadable defaults give a plain InfoData, so info_ is filled in any case before the stored
    // answer is laid over it.
    info_ = defaults.value_or(InfoData{});
    if (auto stored = Data()) info_->overlay(*stored);
}

std::optional<GetData> manager::Data() const {
    const std::string text = engine::Context::current().settings().getString(ZKINFO_SETTING::PP_DATA);
    if (text.empty()) return std::nullopt;
    std::string why;
    auto d = GetData::parse(text, &why);
    // The damaged text is remembered so that repeated reads of it warn once; a different damaged
    // text warns again. The member is mutable because this method is const.
    if (!d && reportedBadData_ != text) {
        reportedBadData_ = text;
        engine::Log::warning(std::string("the stored notice data under ") + ZKINFO_SETTING::PP_DATA +
                             " is damaged and reads as none: " + why);
    }
    return d;
}

void manager::Data(const GetData& value) {
    const std::string text = value.toJson();
    // An empty text is not written, so the earlier answer stays in the settings.
    if (!text.empty()) engine::Context::current().settings().setString(ZKINFO_SETTING::PP_DATA, text);
}

std::string manager::ShareText(const InfoData& data) { return data.ShareTxt + "\n" + data.ShareUrl_Android; }

void manager::dumpFields(nlohmann::json& out) const {
    out["loaded"] = loaded_;
    out["shareText"] = info_ ? ShareText(*info_) : std::string{};
    out["lastRequest"] = lastResult_;
    // Data() reads and parses the settings on each call, so this shows what is stored now, not
    // what info_ was built from. 0 also stands for nothing stored.
    out["storedInfoVer"] = Data() ? Data()->InfoVer : 0;
    if (info_) {
        out["ZkAdsGetUrl"] = info_->ZkAdsGetUrl;
        out["DefaultLang"] = engine::languageName(info_->DefaultLang);
        std::vector<std::string> langs;
        for (auto l : info_->LangDatas) langs.push_back(engine::languageName(l));
        out["LangDatas"] = langs;
    }
}

}  // namespace ZkInfo
