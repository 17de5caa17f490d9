#pragma once
#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace ZkInfo {

/// JSON over HTTP for the notice feed.
struct NetWorkUtil {
    using CallBack = std::function<void(bool success, const std::string& text)>;

    /// Posts `bodyJsonString` (UTF-8) to `url` with "Content-Type: application/json;
    /// charset=UTF-8", a time-out of `TimeOunt` seconds when it is above 0, and
    /// "Authorization: Basic <basics>" when `basics` is not empty (never logged). A status
    /// of 200 to 298 is success with the answer's text; anything else fails with the
    /// answer's text, else the transport's error text, else "Connection Error".
    static engine::Task PostJson(std::string url, std::string bodyJsonString, CallBack callBack, int TimeOunt,
                                 std::string basics = {});

    /// The largest answer taken.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
    /// With no time-out asked for, a transfer still ends after this long.
    static constexpr double LONGEST_WAIT_SECONDS = 60;

    /// The rule above, for a finished transfer.
    static void Answer(const CallBack& callBack, long status, const std::string& body, const std::string& error);
};

}  // namespace ZkInfo
