#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"

namespace chara_test {

/// A context with the game's assets and, behind them, a few broken cat resources:
/// cat 31's dive list names a frame that does not exist, its idle "list" is a picture,
/// and cat 32's dive list has no frames. Frames of 25 ms (40 fps).
struct CharaFixture : ::testing::Test {
    static constexpr float kFrame = 0.025f;

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("catnap-chara-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Context ctx;
    engine::LogCapture log;

    CharaFixture() {
        writeBrokenResources();
        ctx.resources().addRoot(ASSETS_DIR);
        ctx.resources().addRoot(dir);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(kFrame);
    }
    ~CharaFixture() override { std::filesystem::remove_all(dir); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0);
    }
    bool logged(const std::string& text) const { return log.contains(text, engine::LogLevel::Error); }

private:
    void writeBrokenResources() {
        std::filesystem::create_directories(dir / "CharaSprites/Dive");
        std::filesystem::create_directories(dir / "CharaSprites/Idle");
        std::ofstream(dir / "CharaSprites/Dive/31.json")
            << R"({"kind": "AutoCreateSprites", "sprites": ["CharaSprites/Frames/Dive/1/00", "CharaSprites/Frames/Dive/1/nowhere"]})";
        std::ofstream(dir / "CharaSprites/Dive/32.json") << R"({"kind": "AutoCreateSprites", "sprites": []})";
        std::ofstream(dir / "CharaSprites/Idle/31.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>";
    }
};

}  // namespace chara_test
