/*
 * Answers notice requests from a JSON record in the resources, reading it during the call but
 * posting the answer to the context, so the caller isn't called back from inside its own request.
 */
#include "game/scenes/EmbeddedNoticeFeed.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace {
// A missing key or a value that isn't a string gives an empty string, so a partial record still
// gets an answer.
std::string text(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
}  // namespace

void EmbeddedNoticeFeed::GetInfo(std::function<void(const Info&)> onInfo) {
    ++requests_;
    Info info;
    if (auto record = context().resources().tryLoad<engine::JsonRecord>(RECORD_PATH)) {
        info.ShareTxt = text(record->data, "ShareTxt");
        info.ShareUrl = text(record->data, "ShareUrl_Android");
    }
    // The component may be gone when the posted task runs; the reference then tests false and the
    // answer is dropped.
    engine::Ref<EmbeddedNoticeFeed> self(this);
    context().post([self, info, onInfo = std::move(onInfo)] {
        if (self && onInfo) onInfo(info);
    });
}

void EmbeddedNoticeFeed::dumpFields(nlohmann::json& out) const { out["requests"] = requests_; }

INoticeFeed& INoticeFeed::get(engine::Context& ctx) {
    return serviceOrStandIn<INoticeFeed, EmbeddedNoticeFeed>(ctx, "ZkInfo");
}
