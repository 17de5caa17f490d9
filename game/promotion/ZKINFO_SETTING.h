#pragma once
#include <optional>
#include <string>

namespace ZkInfo {

/// Where the notice feed lives and how the game keeps its answer. `MY_APP_ID` and
/// `GET_URL` come from the assets record "ZkInfo/Setting"; `--notice-url` overrides the
/// address. An empty address means no server: no request is made.
struct ZKINFO_SETTING {
    static constexpr int TIME_OUT = 8;
    static constexpr const char* PP_DATA = "zkinfo_app_data";
    static constexpr const char* DEFAULT_DATA_RESOUCES_PATH = "ZkInfo/InfoData";
    static constexpr const char* SETTING_RESOUCES_PATH = "ZkInfo/Setting";

    /// This game's number in the studio's catalogue; 0 when the record has none.
    static int MY_APP_ID();
    static std::string GET_URL();

    /// From the command line; wins over the record.
    static void SetUrlOverride(std::optional<std::string> url);
    /// Forget what was read (a new context, a test).
    static void Reset();
};

}  // namespace ZkInfo
