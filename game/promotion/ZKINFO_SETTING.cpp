/*
 * Reads the notice feed's settings record on first use and keeps the values until Reset. The
 * address override is held apart from that cache, so Reset does not clear it.
 */
#include "game/promotion/ZKINFO_SETTING.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace ZkInfo {

namespace {

struct Values {
    int appId = 0;
    std::string url;
};

std::optional<std::string>& urlOverride() {
    static std::optional<std::string> u;
    return u;
}
std::optional<Values>& cached() {
    static std::optional<Values> v;
    return v;
}

// A failed read is cached too, as number 0 and an empty address, so the record is not tried again
// before Reset. The returned reference is valid only until then.
const Values& values() {
    auto& v = cached();
    if (!v) {
        auto read = engine::Context::current().resources().tryRead(
            ZKINFO_SETTING::SETTING_RESOUCES_PATH, [](const engine::JsonReader& r) {
                Values out;
                out.appId = r["MY_APP_ID"].int32();
                out.url = r["GET_URL"].string();
                return out;
            });
        v = read.value_or(Values{});
        if (v->appId <= 0) {
            engine::Log::warning("ZkInfo/Setting: MY_APP_ID is not a positive number; this game has no catalogue number");
            v->appId = 0;
        }
    }
    return *v;
}

}  // namespace

int ZKINFO_SETTING::MY_APP_ID() { return values().appId; }
// An override that is set but empty still wins, which turns the feed off.
std::string ZKINFO_SETTING::GET_URL() { return urlOverride() ? *urlOverride() : values().url; }
void ZKINFO_SETTING::SetUrlOverride(std::optional<std::string> url) { urlOverride() = std::move(url); }
void ZKINFO_SETTING::Reset() { cached().reset(); }

}  // namespace ZkInfo
