/*
 * Sends one JSON POST and reports its outcome through a callback. The early exit without an HTTP
 * client and the finished transfer both end in Answer, so callers see one set of rules.
 */
#include "game/promotion/NetWorkUtil.h"

#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"

namespace ZkInfo {

// A transport error is tested together with the status, so a 200 that arrives with an error text
// still fails.
void NetWorkUtil::Answer(const CallBack& callBack, long status, const std::string& body, const std::string& error) {
    if (error.empty() && status >= 200 && status <= 298) {
        callBack(true, body);
        return;
    }
    if (!body.empty()) callBack(false, body);
    else if (!error.empty()) callBack(false, error);
    else callBack(false, "Connection Error");
}

// The strings are taken by value because the coroutine frame must own them across the co_await;
// references could dangle by then.
engine::Task NetWorkUtil::PostJson(std::string url, std::string bodyJsonString, CallBack callBack, int TimeOunt,
                                   std::string basics) {
    auto* client = engine::Context::current().service<engine::HttpClient>();
    // Status 0 with empty texts makes Answer report "Connection Error".
    if (!client) {
        Answer(callBack, 0, {}, {});
        co_return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::POST;
    request.url = std::move(url);
    request.body = std::move(bodyJsonString);
    request.headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
    if (!basics.empty()) request.headers.emplace_back("Authorization", "Basic " + basics);
    request.timeoutSeconds = TimeOunt > 0 ? TimeOunt : LONGEST_WAIT_SECONDS;
    request.maxBytes = MAX_ANSWER_BYTES;
    auto pending = client->send(std::move(request));
    co_await pending.operation;
    Answer(callBack, pending.response->status, pending.response->body, pending.response->error);
}

}  // namespace ZkInfo
