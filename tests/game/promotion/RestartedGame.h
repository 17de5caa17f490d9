#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/promotion/ZKINFO_SETTING.h"

namespace promotion_test {

/// Ends the run held in `ctx` and `http` and starts a new one on the game folder `dir`, keeping
/// the settings file there: like a restart of the game. The new run has `device` and an HTTP
/// client whose answers come through the context's main-thread queue.
inline void restartGame(std::unique_ptr<engine::Context>& ctx, std::unique_ptr<engine::HttpClient>& http,
                        const std::filesystem::path& dir, engine::Device& device) {
    http.reset();
    ctx.reset();
    ZkInfo::ZKINFO_SETTING::Reset();
    ctx = std::make_unique<engine::Context>();
    ctx->makeCurrent();
    ctx->resources().addRoot(dir);
    ctx->setSettings(std::make_unique<engine::Settings>(dir / "settings.json"));
    ctx->provide<engine::Device>(&device);
    http = std::make_unique<engine::HttpClient>([c = ctx.get()](std::function<void()> f) { c->post(std::move(f)); });
    ctx->provide<engine::HttpClient>(http.get());
}

}  // namespace promotion_test
