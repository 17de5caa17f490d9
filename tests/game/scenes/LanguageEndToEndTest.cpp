// The game run headless in each way its language is chosen: --lang, the locale, the
// selector on the information screen, and a tampered language record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Scene numbers handed to --scene: the information screen, which holds the language selector, and
// the game clear screen.
constexpr int kInfo = 3, kGameClear = 4;

/// A shown label that follows the language: its text, font, size and text id.
struct Label {
    std::string name, text, font;
    double fontSize = 0;
    int id = 0;
};

// Walks the dumped tree depth first, a parent before its children, so labels come out in tree
// order. The Korean test relies on that order when it pairs the labels of two runs by index.
void collect(const json& node, std::vector<Label>& out) {
    // An id of -1 stands for a node without a langTxtLoader. Such a node is left out of the list,
    // but its children are still visited.
    Label l{node.value("name", ""), "", "", 0, -1};
    for (auto& c : node.value("components", json::array())) {
        if (c["type"] == "Text") l.text = c["text"], l.font = c["font"], l.fontSize = c["fontSize"];
        if (c["type"] == "langTxtLoader") l.id = c["meta"];
    }
    if (l.id >= 0) out.push_back(l);
    for (auto& c : node.value("children", json::array())) collect(c, out);
}

struct GameRun {
    json tree;
    std::vector<Label> labels;
    std::string language, log;
    // The raw result of std::system, not a decoded exit status; the tests only compare it with 0,
    // which means a normal exit with status 0.
    int exitCode = -1;
};

/// The texts of a language's record by id.
std::map<int, std::string> texts(const std::string& language) {
    std::map<int, std::string> out;
    // A record that is missing or is not JSON makes the parse throw, which fails the calling test
    // instead of yielding an empty map.
    auto record = json::parse(std::ifstream(fs::path(CATNAP_ASSETS_DIR) / "languageData/txt" / (language + ".json")));
    for (auto& c : record["contents"]) out[c["meta"]["Id"]] = c["txt"];
    return out;
}

struct LanguageEndToEnd : ::testing::Test {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() /
                   ("catnap-lang-e2e-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    LanguageEndToEnd() { fs::create_directories(dir); }
    ~LanguageEndToEnd() override { fs::remove_all(dir); }

    /// Runs the game with `env` before it and `args` after it, dumping the last frame.
    GameRun run(const std::string& env, const std::string& args, int frames, const std::string& shot = {}) {
        const fs::path dump = dir / "tree.json", log = dir / "log.txt";
        std::ostringstream cmd;
        // The variables in env precede the command, so the shell sets them for this run alone.
        // Streaming an fs::path puts it in double quotes, so a path with spaces stays one word,
        // and 20:"/tmp/x" reaches the game as a single argument. The data directory is the same
        // for the runs of one test, so anything a run stores is there for the next.
        cmd << env << " " << GAME << " --headless --data-dir " << (dir / "data") << " --frames " << frames << " --dump "
            << frames << ":" << dump << " " << args;
        if (!shot.empty()) cmd << " --screenshot " << frames << ":" << (dir / shot);
        cmd << " 2>" << log;
        GameRun r;
        r.exitCode = std::system(cmd.str().c_str());
        std::ifstream in(log);
        r.log.assign(std::istreambuf_iterator<char>(in), {});
        // Without a dump the labels and language stay empty, and the caller still gets the exit
        // code and the log to report.
        if (!fs::exists(dump)) return r;
        r.tree = json::parse(std::ifstream(dump));
        for (auto& root : r.tree["roots"]) {
            collect(root, r.labels);
            // The language is read from the LanguageLoader component of this root, not from the
            // labels, so the tests can check the two separately.
            if (root["name"] == "MiruboLangManager")
                for (auto& c : root["components"])
                    if (c["type"] == "LanguageLoader") r.language = c["language"];
        }
        return r;
    }
};

/// Pixels of text ink (#5A3B22 on the light panel) in a box of the 750 x 1334 frame.
int ink(const fs::path& png, int x0, int y0, int x1, int y1) {
    // The box excludes x1 and y1 and must lie inside the image, as the pixel index is not checked
    // against its size.
    auto img = engine::image_codec::decodeFile(png);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = img.argb[static_cast<std::size_t>(y * img.width + x)];
            // The ink colour has red 90 and green 59, so it passes both limits, and the margin
            // above them takes in slightly lighter glyph edges. Blue is not looked at.
            if (((p >> 16) & 0xFF) < 140 && ((p >> 8) & 0xFF) < 100) ++n;
        }
    return n;
}

TEST_F(LanguageEndToEnd, TheLanguageComesFromTheCommandLineOrTheLocale) {
    struct Case {
        const char* env;
        const char* args;
        const char* language;
    };
    // The first two cases use --lang alone and the next two the locale alone, where German ends in
    // English. The last sets both and expects --lang to win over the Korean locale.
    const std::vector<Case> cases = {
        {"", "--lang Japanese", "Japanese"},
        {"", "--lang Thai", "Thai"},
        {"LC_ALL=zh_CN.UTF-8", "", "ChineseSimplified"},
        {"LC_ALL=de_DE.UTF-8", "", "English"},
        {"LC_ALL=ko_KR.UTF-8", "--lang Spanish", "Spanish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env) + " " + c.args);
        GameRun r = run(c.env, std::string(c.args) + " --scene " + std::to_string(kGameClear), 20, "clear.png");
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.language, c.language);
        ASSERT_EQ(r.labels.size(), 2u) << "the heading and the next button";
        // at() throws for an id the record does not hold, so an unknown text id fails the test.
        for (const Label& l : r.labels) EXPECT_EQ(l.text, texts(c.language).at(l.id)) << l.name;
        // The dump only proves which text was set; counting dark pixels in this 550 x 77 box shows
        // that glyphs really reached the frame.
        EXPECT_GT(ink(dir / "clear.png", 100, 244, 650, 321), 400) << "the heading is drawn";
    }
}

TEST_F(LanguageEndToEnd, PickingKoreanInTheSelectorRelabelsTheScreenAtOnce) {
    // Open the list, pick Korean (the fifth language), press the button.
    std::ofstream(dir / "input.txt") << "10 click 135 562.3\n20 click 135 387.3\n30 click 286 562.3\n";
    // Both runs play the same script. This one ends at frame 25, after the pick at 20 but before
    // the button at 30, so it holds the English labels and sizes the later run is measured
    // against.
    GameRun before = run("", "--lang English --scene " + std::to_string(kInfo) + " --input " + (dir / "input.txt").string(), 25);
    GameRun after = run("", "--lang English --scene " + std::to_string(kInfo) + " --input " + (dir / "input.txt").string(), 40,
                    "korean.png");
    ASSERT_EQ(after.exitCode, 0) << after.log;
    EXPECT_EQ(before.language, "English") << "picking alone changes nothing";
    EXPECT_EQ(after.language, "Korean");
    const auto korean = texts("Korean");
    const auto setting = json::parse(std::ifstream(fs::path(CATNAP_ASSETS_DIR) / "languageData/setting/Korean.json"));
    ASSERT_EQ(after.labels.size(), before.labels.size());
    ASSERT_GE(after.labels.size(), 2u) << "the heading and the button";
    for (std::size_t i = 0; i < after.labels.size(); ++i) {
        SCOPED_TRACE(after.labels[i].name);
        EXPECT_EQ(after.labels[i].text, korean.at(after.labels[i].id));
        EXPECT_EQ(after.labels[i].font, setting["defaultFont"]);
        // The language's defaultSize is a factor on the English size, rounded down: a size of 30
        // with a factor of 0.85 would give 25.5 and so 25.
        EXPECT_EQ(after.labels[i].fontSize, std::floor(before.labels[i].fontSize * setting["defaultSize"].get<double>()));
    }
    EXPECT_GT(ink(dir / "korean.png", 100, 289, 650, 369), 300) << "the Korean heading is drawn";

    // Same data directory and no --lang, so a stored Korean choice would show up here.
    GameRun next = run("LC_ALL=de_DE.UTF-8", "--scene " + std::to_string(kInfo), 5);
    EXPECT_EQ(next.language, "English") << "the choice is not stored: the next run starts from the device";
}

TEST_F(LanguageEndToEnd, ATamperedLanguageRecordIsNamedInTheLogAndTheGamePlaysOnInEnglish) {
    const fs::path assets = dir / "assets";
    // The records are spoiled in a copy, which CATNAP_ASSETS makes the game read. texts() still
    // reads the untouched originals and so gives the expected English.
    fs::copy(CATNAP_ASSETS_DIR, assets, fs::copy_options::recursive);
    // Both spoiled records are valid JSON with a value of the wrong type, a number for the list
    // and a word for the factor, so they get past the parser and must be caught by their shape.
    std::ofstream(assets / "languageData/txt/Japanese.json", std::ios::trunc) << R"({"contents": 5})";
    std::ofstream(assets / "languageData/setting/Korean.json", std::ios::trunc)
        << R"({"kind": "langSetting", "lang": "Korean", "defaultSize": "huge"})";
    // A few pieces placed on the board, then the game clear screen after a finished game.
    std::ofstream(dir / "input.txt") << "40 drag 187.5 530.2 187.5 380 10\n80 drag 67.5 530.2 100 200 10\n";
    const std::string env = "CATNAP_ASSETS=" + assets.string();
    GameRun board = run(env, "--lang Japanese --scene 1 --input " + (dir / "input.txt").string(), 160);
    ASSERT_EQ(board.exitCode, 0) << board.log;
    EXPECT_NE(board.log.find("languageData/txt/Japanese"), std::string::npos) << board.log;
    GameRun clear = run(env, "--lang Korean --scene " + std::to_string(kGameClear), 20);
    ASSERT_EQ(clear.exitCode, 0) << clear.log;
    // The log has to name the record and also the field at fault.
    EXPECT_NE(clear.log.find("languageData/setting/Korean"), std::string::npos) << clear.log;
    EXPECT_NE(clear.log.find("defaultSize"), std::string::npos) << clear.log;
    EXPECT_EQ(clear.language, "English");
    ASSERT_EQ(clear.labels.size(), 2u);
    for (const Label& l : clear.labels) EXPECT_EQ(l.text, texts("English").at(l.id)) << l.name;
}

}  // namespace
