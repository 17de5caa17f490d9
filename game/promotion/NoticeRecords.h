#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

/// The records of the notice feed: what the game sends, what the server answers (also
/// the stored form) and the effective data the game uses.
namespace ZkInfo {

/// The notice request body.
struct SendData {
    int ZkAppID = 0;
    int CurrentInfoVer = 0;
    std::string Lang;
    std::string Device;
    std::string Os;
    std::string AppVer;

    /// A JSON object with the keys in the server's order.
    std::string toJson() const;
};

/// The notice answer.
struct GetData {
    int InfoVer = 0;
    std::string ShareTxt;
    std::string ShareUrl_Ios;
    std::string ShareUrl_Android;
    std::string DefaultLang;
    std::string ZkAdsGetUrl;
    std::vector<std::string> LangDatas;

    /// Only a JSON object with every field, each of its type; the reason otherwise.
    static std::optional<GetData> parse(const std::string& text, std::string* why = nullptr);
    std::string toJson() const;
};

/// The effective notice data: the built-in defaults, overlaid by the stored answer.
struct InfoData {
    std::string ShareTxt;
    std::string ShareUrl_Ios;
    std::string ShareUrl_Android;
    engine::SystemLanguage DefaultLang = engine::SystemLanguage::English;
    std::string ZkAdsGetUrl;
    std::vector<engine::SystemLanguage> LangDatas;

    /// Language names the game does not know are left out (and logged); an unknown
    /// `DefaultLang` keeps `fallback`.
    void overlay(const GetData& answer);
    static engine::SystemLanguage languageOr(const std::string& name, engine::SystemLanguage fallback);
};

}  // namespace ZkInfo
