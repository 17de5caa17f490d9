/*
 * Checks how sky settings are read from JSON and what happens when a record is unusable. Parse
 * either returns a full table or throws with a reason, while Load catches the bad record, logs it
 * and falls back to the built-in settings. The tests read the game's own record, spoil a good one
 * field by field, and put a bad one on disk for Load to find.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "SkyFixture.h"
#include "game/sky/SkySetting.h"

using namespace sky_test;

namespace {

nlohmann::json goodRecord() {
    nlohmann::json r;
    // A small record that Parse accepts, with a single step for each sky. The nested braces make
    // SkyColor a list holding one step object, which the cases below reach as [0].
    for (const char* name : {"Morning", "Afternoom", "Evening", "Night"})
        r[name] = {{"SkyColor", {{{"SkyColor", "#A9D8F0"}, {"Duration", 2}}}}, {"CloudColor", "#FFFFFFF0"}, {"StarAlpha", 0}};
    return r;
}

}  // namespace

TEST(SkySettingRecord, TheGamesRecordAndTheBuiltInSettingsAreUsable) {
    std::ifstream in(std::filesystem::path(ASSETS_DIR) / "Sky/SkySettings.json");
    const SkySettingTable t = SkySettings::Parse(nlohmann::json::parse(in));
    EXPECT_TRUE(sameColor(t[static_cast<int>(SkyType::Evening)].SkyColor.back().SkyColor, Color::hex(0xF7B27A)));
    EXPECT_TRUE(sameColor(t[static_cast<int>(SkyType::Night)].SkyColor.back().SkyColor, Color::hex(0x28305A)));
    EXPECT_GT(t[static_cast<int>(SkyType::Night)].SkyColor.size(), 1u) << "a dusk step into the night";
    EXPECT_TRUE(sameColor(t[static_cast<int>(SkyType::Morning)].SkyColor.back().SkyColor, Color::hex(0xA9D8F0)));
    EXPECT_TRUE(sameColor(t[static_cast<int>(SkyType::Afternoom)].SkyColor.back().SkyColor, Color::hex(0x7EC3EE)));
    EXPECT_FLOAT_EQ(t[static_cast<int>(SkyType::Night)].StarAlpha, 1);
    EXPECT_FLOAT_EQ(t[static_cast<int>(SkyType::Afternoom)].StarAlpha, 0);
    for (const SkySetting& s : SkySettings::BuiltIn()) {
        EXPECT_EQ(SkySettings::Check(s), "");
    }
    // The next test spoils this record, so it must pass untouched; otherwise a refusal there would
    // say nothing about the spoiled field.
    EXPECT_NO_THROW(SkySettings::Parse(goodRecord()));
}

TEST(SkySettingRecord, BadRecordsAreRefusedWithTheReason) {
    // The reason is matched as a part of the message. 1e300 is a valid JSON number but far beyond
    // a float, so it has to be refused by its range and not by its type.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* reason;
    } cases[] = {
        {"a missing sky", [](nlohmann::json& r) { r.erase("Afternoom"); }, "Afternoom is missing"},
        {"no steps", [](nlohmann::json& r) { r["Night"]["SkyColor"] = nlohmann::json::array(); }, "no colour steps"},
        {"no step list", [](nlohmann::json& r) { r["Morning"].erase("SkyColor"); }, "no colour steps"},
        {"a negative duration", [](nlohmann::json& r) { r["Evening"]["SkyColor"][0]["Duration"] = -1; }, "duration"},
        {"a duration in words", [](nlohmann::json& r) { r["Evening"]["SkyColor"][0]["Duration"] = "two"; }, "not a number"},
        {"no duration", [](nlohmann::json& r) { r["Evening"]["SkyColor"][0].erase("Duration"); }, "not a number"},
        {"a huge duration", [](nlohmann::json& r) { r["Evening"]["SkyColor"][0]["Duration"] = 1e300; }, "duration"},
        {"a bad colour", [](nlohmann::json& r) { r["Night"]["CloudColor"] = "#12345"; }, "#RRGGBB"},
        {"stars over 1", [](nlohmann::json& r) { r["Night"]["StarAlpha"] = 3; }, "star opacity"},
        {"not an object", [](nlohmann::json& r) { r = nlohmann::json::array(); }, "not an object"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that one spoiled field cannot cause the next refusal.
        nlohmann::json r = goodRecord();
        c.spoil(r);
        // Only std::runtime_error counts as a refusal. The JSON library's own exceptions do not
        // derive from it, so one that slipped through would fail the test.
        try {
            SkySettings::Parse(r);
            ADD_FAILURE() << c.what << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(SkyFixture, ABadRecordOnDiskIsLoggedAndTheBuiltInSettingsAreUsed) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("catnap-sky-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sky");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir / "Sky/SkySettings.json") << R"({"Morning": {"SkyColor": []}})";
    engine::Context other;
    other.resources().addRoot(dir);
    const SkySettingTable t = SkySettings::Load(other.resources());
    EXPECT_TRUE(log.contains("built-in", engine::LogLevel::Error));
    EXPECT_EQ(t[0].SkyColor.size(), SkySettings::BuiltIn()[0].SkyColor.size());
    std::filesystem::remove_all(dir);
    // A second context was created above, so the fixture's own is made current again before its
    // teardown.
    ctx.makeCurrent();
}
