// The sky in the real game, headless at a fixed step of 25 ms (40 frames a second).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/ImageCodec.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/GameMetaData.h"
#include "game/persistence/localSave.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts the game binary as a child process, lets it write its object tree as JSON at chosen
// frames, and judges the sky from those files. The usual path is run, which builds the command
// line and waits for the process to exit, then look, which turns one dump into a Look the test can
// compare. A frame can be looked at only after a run that was given it. The night test reads a
// screenshot instead, since its subject is pixels. Seconds become frames through kFps, which has
// to agree with the --dt 0.025 on the command lines: 1 / 0.025 = 40.
constexpr int kFps = 40;

struct SkyRun : ::testing::Test {
    // The process id and the test's name keep tests apart, so no save data passes from one to
    // another, even when they run in parallel.
    fs::path dir = fs::temp_directory_path() / ("catnap-sky-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SkyRun() {
        // A process that died before its destructor ran may have left a directory under the same
        // id; old save data in it would change what the game opens with.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~SkyRun() override { fs::remove_all(dir); }

    /// Runs the game, dumping the tree at each of `frames`.
    void run(const std::string& args, const std::vector<int>& frames) {
        // The last entry sets how long the game runs, so `frames` must not be empty and must end
        // with its largest number.
        std::string cmd = std::string(GAME) + " --headless --size 375x667 --dt 0.025 --data-dir " +
                          (dir / "data").string() + " --frames " + std::to_string(frames.back()) + " " + args;
        for (int f : frames) cmd += " --dump " + std::to_string(f) + ":" + dump(f).string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    fs::path dump(int frame) const { return dir / ("f" + std::to_string(frame) + ".json"); }

    static const json* find(const json& node, const std::string& name) {
        if (node.value("name", "") == name) return &node;
        for (const auto& c : node.value("children", json::array()))
            if (const json* hit = find(c, name)) return hit;
        return nullptr;
    }
    // The result is a null value when the node has no such component; look relies on that to tell
    // which root carries the sound manager.
    static json component(const json& node, const std::string& type) {
        for (const auto& c : node.value("components", json::array()))
            if (c["type"] == type) return c;
        return {};
    }
    /// What the sky looks like at `frame`.
    struct Look {
        std::array<float, 3> background{};
        std::string type;
        std::vector<float> stars;
        json rain, sound;
        int skies = 0;  ///< active ones
        std::vector<std::string> roots;
        bool has(const std::string& root) const { return std::find(roots.begin(), roots.end(), root) != roots.end(); }
    };
    // The file is parsed anew on each call. Fields whose object is missing from the tree keep
    // their defaults, so a test sees zero skies or an empty star list instead of an error.
    Look look(int frame) const {
        const json tree = json::parse(std::ifstream(dump(frame)));
        Look l;
        for (const auto& root : tree["roots"]) {
            l.roots.push_back(root["name"]);
            if (json sound = component(root, "SoundManager"); !sound.is_null()) l.sound = sound;
            if (root["name"] == "Background Camera") {
                const json bg = component(root, "Camera")["backgroundColor"];
                l.background = {bg[0].get<float>(), bg[1].get<float>(), bg[2].get<float>()};
            }
            if (root["name"] != "Sky" || !root["active"]) continue;  // a copy handing over is inactive
            ++l.skies;
            l.type = component(root, "SkyColor")["CurrentSkyType"];
            for (const auto& c : root["children"]) {
                const std::string name = c["name"];
                // The test on position 0 makes this a prefix match, so numbered stars count too.
                // Index 3 of the colour is its alpha, which is how visible the star is.
                if (name.rfind("Star", 0) == 0) l.stars.push_back(component(c, "SpriteRenderer")["color"][3]);
                if (name == "Rain") l.rain = component(c, "RainController");
            }
        }
        return l;
    }
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xF7B27A gives 247, 178 and 122 out of 255, about
// 0.97, 0.70 and 0.48.
std::array<float, 3> rgb(std::uint32_t hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f};
}
// The largest difference in one channel, not a sum, so a limit of 0.01 allows each channel to be
// off by about 2.5 steps of 255.
float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

}  // namespace

TEST_F(SkyRun, TheTitleOpensAsEveningIsNightAtAMinuteAndTurnsToMorningAfterTwo) {
    // Frames 20, 2400, 5000 and 5400. Integer arithmetic is exact here because half a second is 20
    // whole frames.
    const int at05 = kFps / 2, at60 = 60 * kFps, at125 = 125 * kFps, at135 = 135 * kFps;
    run("", {at05, at60, at125, at135});
    struct Stop {
        int frame;
        const char* type;
        std::uint32_t colour;
        float stars;
        // Wide only for the stop in the middle of a change, where the colour is still on its way;
        // the settled stops are held to 0.01.
        float colourTolerance;
    } table[] = {
        {at05, "Evening", 0xF7B27A, 0, 0.01f},
        {at60, "Night", 0x28305A, 1, 0.01f},
        {at125, "Morning", 0xF6C8B4, 0.6f, 0.3f},  // four seconds into the dawn
        {at135, "Morning", 0xA9D8F0, 0, 0.01f},
    };
    for (const Stop& s : table) {
        const Look l = look(s.frame);
        EXPECT_EQ(l.skies, 1);
        EXPECT_EQ(l.type, s.type) << "frame " << s.frame;
        EXPECT_LT(distance(l.background, rgb(s.colour)), s.colourTolerance) << "frame " << s.frame;
        // Without stars the loop below would check nothing and pass.
        ASSERT_FALSE(l.stars.empty());
        for (float a : l.stars) EXPECT_NEAR(a, s.stars, 0.03f) << "frame " << s.frame;
    }
}

TEST_F(SkyRun, SceneChangesDuringAColourChangeGoOnOnTheNextCameraWithoutAJump) {
    // The collection's panel slides out for 0.25 s before the title comes.
    std::ofstream(dir / "input.txt") << "100 tap 327.5 112.8\n"   // the collection's close button: the title
                                        "200 tap 187.5 562.8\n";  // the title's ranking button
    // Two runs of neighbouring frames surround the taps at 100 and 200. The panel's 0.25 s is 10
    // frames, so the title is due around frame 110, inside the first run. Frame 720, at 18 s,
    // shows the end of the change.
    std::vector<int> frames;
    for (int f = 96; f <= 116; ++f) frames.push_back(f);
    for (int f = 196; f <= 206; ++f) frames.push_back(f);
    frames.push_back(720);
    run("--scene 2 --input " + (dir / "input.txt").string(), frames);
    // The type already names the sky being changed to, while the colour is still moving towards
    // it.
    EXPECT_EQ(look(96).type, "Night");
    EXPECT_FALSE(look(96).has("Logo"));
    EXPECT_TRUE(look(116).has("Logo")) << "on the title";
    EXPECT_FALSE(look(206).has("TitleUI")) << "on the ranking";
    // The bound leaves out the last entry, 720, and the test for neighbours drops the step from
    // 116 to 196. The two limits then work together: a sky that started over would exceed 0.01,
    // and one that froze in the handover would show a difference of exactly 0.
    for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
        if (frames[i] != frames[i - 1] + 1) continue;
        const Look a = look(frames[i - 1]), b = look(frames[i]);
        EXPECT_EQ(b.skies, 1) << "frame " << frames[i];
        EXPECT_LT(distance(a.background, b.background), 0.01f) << "no jump at frame " << frames[i];
        EXPECT_GT(distance(a.background, b.background), 0.0f) << "still changing at frame " << frames[i];
    }
    EXPECT_LT(distance(look(720).background, rgb(0x28305A)), 0.01f) << "the change ends on the ranking's camera";
}

TEST_F(SkyRun, AfterFiveGamesTheTitleRainsForTwoMinutesAndTheLoopPlaysAndStops) {
    // The save is written into the directory that run passes as --data-dir, and before the game
    // starts, so the child process opens with five games already counted.
    AppDataPath::setFilesDir((dir / "data").string());
    GameMetaData meta;
    meta.TotalGameCount = 5;
    localSave::saveEncrypt(meta, "glsm");
    const int at5 = 5 * kFps, at10 = 10 * kFps + 2, at125 = 125 * kFps, at131 = 131 * kFps;
    run("", {1, at5, at10, at125, at131});
    struct Stop {
        int frame;
        float rate;  ///< of the full rate
        bool raining;
    } table[] = {{1, 0, true}, {at5, 0.125f, true}, {at10, 1, true}, {at125, 0.875f, true}, {at131, 0, false}};
    // The fades follow t³ over ten seconds. Halfway in, 0.5³ = 0.125 of the full rate; five
    // seconds after the fade-out begins at 120 s, 1 - 0.125 = 0.875. The frame for ten seconds is
    // two late, 402, so that the fade-in is surely over.
    for (const Stop& s : table) {
        const Look l = look(s.frame);
        const float full = l.rain["DefaultRateOverTime"];
        EXPECT_GT(full, 0);
        EXPECT_NEAR(l.rain["CurrentRateOverTime"].get<float>(), s.rate * full, 0.03f * full) << "frame " << s.frame;
        EXPECT_EQ(l.rain["IsPlayng"], s.raining) << "frame " << s.frame;
    }
    // The loop goes through the sound manager: asked for at the start, gone after the fade-out.
    const auto asked = [&](int frame) { return look(frame).sound["lastSE"].dump().find("hearing_rain4") != std::string::npos; };
    EXPECT_TRUE(asked(1));
    EXPECT_TRUE(asked(at125));
    EXPECT_EQ(look(at131).sound["pendingLoops"].dump().find("hearing_rain4"), std::string::npos);
    EXPECT_EQ(look(at131).sound["effects"].dump().find("hearing_rain4"), std::string::npos);
}

TEST_F(SkyRun, AtNightTheTitlesNameStandsOnALightPlateAndTheBarsShowTheSky) {
    // 900 x 1334: the 750-pixel game area with 75-pixel bars at the sides.
    const fs::path shot = dir / "night.png";
    const std::string cmd = std::string(GAME) + " --headless --size 900x1334 --dt 0.025 --frames 600 --data-dir " +
                            (dir / "data").string() + " --screenshot 600:" + shot.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const engine::PixelImage img = engine::image_codec::decodeFile(shot);
    ASSERT_EQ(img.width, 900);
    // Pixels lie row by row, and the mask drops the alpha byte before the split into channels.
    auto px = [&](int x, int y) { return rgb(img.argb[static_cast<std::size_t>(y * img.width + x)] & 0xFFFFFF); };
    // Weighted brightness from 0 to 1. The night colour comes to about 0.19, so bare sky cannot
    // reach the 0.8 asked of the plate.
    auto light = [](const std::array<float, 3>& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; };
    const std::array<float, 3> night = rgb(0x28305A);
    EXPECT_LT(distance(px(75 + 60, 1100), night), 0.02f) << "the sky in the game area";
    // The bars cover x 0 to 74 and 825 to 899. The samples take in the last column of the left bar
    // and one close to the inner edge of the right, where a seam would show.
    for (int x : {2, 40, 74, 826, 860, 897})
        EXPECT_LT(distance(px(x, 1100), night), 0.02f) << "the sky in the bar at x " << x << ", no seam";
    // The name is drawn at layout y 373 across 340 units; the 330-unit plate lies under its ends.
    EXPECT_GT(light(px(75 + 2 * 32, 2 * 373)), 0.8f) << "the plate behind the name's first letters";
    // Two pixels make one layout unit and the game area starts at pixel 75, so unit 343 is pixel
    // 75 + 686 = 761, and y 373 is row 746.
    EXPECT_GT(light(px(75 + 2 * 343, 2 * 373)), 0.8f) << "and behind its last";
}
