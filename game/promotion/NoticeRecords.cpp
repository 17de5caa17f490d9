/*
 * Turns the notice feed's records into JSON and back, and lays a received answer over the
 * effective data. Parsing is all or nothing, so overlay can copy the fields of a parsed answer
 * without checking them again. Language names stay plain text in GetData and become engine values
 * only in overlay.
 */
#include "game/promotion/NoticeRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace ZkInfo {

std::string SendData::toJson() const {
    // The order of these assignments is the order in the text: ordered_json keeps insertion order,
    // where nlohmann::json would sort the keys.
    nlohmann::ordered_json j;
    j["ZkAppID"] = ZkAppID;
    j["CurrentInfoVer"] = CurrentInfoVer;
    j["Lang"] = Lang;
    j["Device"] = Device;
    j["Os"] = Os;
    j["AppVer"] = AppVer;
    return j.dump();
}

std::optional<GetData> GetData::parse(const std::string& text, std::string* why) {
    try {
        const auto j = nlohmann::json::parse(text);
        engine::JsonReader r(j);
        if (!r.isObject()) r.fail("is " + engine::JsonReader::describe(j) + ", not an object");
        GetData d;
        d.InfoVer = r["InfoVer"].int32();
        d.ShareTxt = r["ShareTxt"].string();
        d.ShareUrl_Ios = r["ShareUrl_Ios"].string();
        d.ShareUrl_Android = r["ShareUrl_Android"].string();
        d.DefaultLang = r["DefaultLang"].string();
        d.ZkAdsGetUrl = r["ZkAdsGetUrl"].string();
        for (const auto& item : r["LangDatas"].items()) d.LangDatas.push_back(item.string());
        return d;
    } catch (const std::exception& e) {  // not JSON, or not of this shape
        // Syntax errors and shape errors both end here as exceptions, so a half-filled record
        // never reaches the caller.
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::string GetData::toJson() const {
    nlohmann::ordered_json j;
    j["InfoVer"] = InfoVer;
    j["ShareTxt"] = ShareTxt;
    j["ShareUrl_Ios"] = ShareUrl_Ios;
    j["ShareUrl_Android"] = ShareUrl_Android;
    j["DefaultLang"] = DefaultLang;
    j["ZkAdsGetUrl"] = ZkAdsGetUrl;
    j["LangDatas"] = LangDatas;
    return j.dump();
}

namespace {
std::optional<engine::SystemLanguage> knownLanguage(const std::string& name) {
    // A name that parses to Unknown is refused just like one that does not parse.
    if (auto l = engine::parseLanguage(name); l && *l != engine::SystemLanguage::Unknown) return l;
    engine::Log::warning("notice data: unknown language " + engine::Log::quote(name) + " is skipped");
    return std::nullopt;
}
}  // namespace

engine::SystemLanguage InfoData::languageOr(const std::string& name, engine::SystemLanguage fallback) {
    return knownLanguage(name).value_or(fallback);
}

// Texts and addresses are replaced even by empty ones; only DefaultLang can keep its old value.
void InfoData::overlay(const GetData& answer) {
    ShareTxt = answer.ShareTxt;
    ShareUrl_Ios = answer.ShareUrl_Ios;
    ShareUrl_Android = answer.ShareUrl_Android;
    ZkAdsGetUrl = answer.ZkAdsGetUrl;
    DefaultLang = languageOr(answer.DefaultLang, DefaultLang);
    // The answer's list replaces the old one instead of adding to it: three names with one unknown
    // leave two entries, in the answer's order.
    LangDatas.clear();
    for (const auto& name : answer.LangDatas)
        if (auto l = knownLanguage(name)) LangDatas.push_back(*l);
}

}  // namespace ZkInfo
