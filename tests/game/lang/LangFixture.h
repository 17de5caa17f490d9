#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "game/lang/MiruboLangManager.h"

namespace langtest {

using engine::SystemLanguage;
using Texts = std::map<int, std::string>;

/// A resource folder of its own with the language records a test writes, and a context
/// whose device speaks `device`. The manager is made on first use and goes with the context.
struct LangFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("catnap-lang-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Device device;
    std::unique_ptr<engine::Context> ctx;

    LangFixture() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "languageData");
        newContext();
    }
    ~LangFixture() override {
        ctx.reset();
        std::filesystem::remove_all(dir);
    }

    void newContext() {
        ctx.reset();
        ctx = std::make_unique<engine::Context>();
        ctx->resources().addRoot(dir);
        engine::registerRenderResources(ctx->resources());
        ctx->provide<engine::Device>(&device);
    }
    void speak(SystemLanguage l) { device.overrides.language = l; }

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / (path + ".json")) << text;
    }
    /// A language with its three records; `size` is its font size multiplier.
    void language(SystemLanguage l, const Texts& texts, float size = 1.0f, const std::string& font = "NotoSans") {
        const std::string n = engine::languageName(l);
        write("languageData/setting/" + n,
              nlohmann::json{{"kind", "langSetting"}, {"lang", n}, {"defaultFont", font}, {"defaultSize", size}}.dump());
        nlohmann::json contents = nlohmann::json::array();
        for (auto& [id, t] : texts) contents.push_back({{"meta", {{"Id", id}}}, {"txt", t}});
        write("languageData/txt/" + n, nlohmann::json{{"kind", "langTxtContents"}, {"contents", contents}}.dump());
        write("languageData/sprite/" + n, R"({"kind": "langSpritesInDir", "sprites": []})");
    }
    /// A small square picture at `path` (a resource path without extension).
    void picture(const std::string& path) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / (path + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    }
    /// Gives language `l` its own sprite "Badge" ("sprites/<language>/Badge").
    void localBadge(SystemLanguage l) {
        const std::string n = engine::languageName(l);
        picture("sprites/" + n + "/Badge");
        write("languageData/sprite/" + n, R"({"kind": "langSpritesInDir", "sprites": ["sprites/)" + n + R"(/Badge"]})");
    }
    /// English, Japanese and Korean, each with text 1 in its language.
    void threeLanguages() {
        language(SystemLanguage::English, {{1, "Close"}, {2, "Not yet"}, {3, "Next"}});
        language(SystemLanguage::Japanese, {{1, "閉じる"}, {2, "閉じない"}, {3, "次へ"}});
        language(SystemLanguage::Korean, {{1, "닫기"}, {2, ""}, {3, "다음"}}, 0.9f, "NotoSansCJK-KR");
    }
    std::string text(int id) {
        auto t = Mirubo::lang::MiruboLangManager::GetTxt({id});
        return t ? *t : "<none>";
    }
};

}  // namespace langtest
