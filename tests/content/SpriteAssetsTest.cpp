// Checks the picture content under assets/ against what the game loads and what its
// SVG rasteriser can draw. The assets folder comes from the ASSETS_DIR definition.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Walks the assets folder and compares it with the fixed picture list, the numbered cats and the
// rules for SVG and sidecar files. Resource paths carry no extension: spriteFile maps them to a
// file, and assetName goes the other way for messages and sidecar lookups. filesUnder picks the
// files to inspect, readFile loads them, and rootSize gives the SVG dimensions to both the
// drawability and the border checks. The tests only read files and do not depend on one another.
const fs::path kAssets{ASSETS_DIR};

// Bytes are kept as they are, which the PNG signature check relies on. A file that cannot be
// opened gives an empty string, which then fails as invalid JSON or as an SVG without a root.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A sprite resource P resolves to assets/P.svg or assets/P.png.
std::optional<fs::path> spriteFile(std::string_view res) {
    // The order matters when both files exist: the SVG wins, and a sidecar's borders are then
    // measured against it.
    for (const char* ext : {".svg", ".png"}) {
        fs::path p = kAssets / (std::string(res) + ext);
        if (fs::is_regular_file(p)) return p;
    }
    return std::nullopt;
}

// Uses forward slashes on all platforms, so the result can be turned back into a resource path.
std::string assetName(const fs::path& p) { return fs::relative(p, kAssets).generic_string(); }

std::vector<fs::path> filesUnder(const fs::path& dir, std::string_view suffix) {
    std::vector<fs::path> out;
    // A missing folder looks just like an empty one. Callers that need files must check the count
    // themselves, or their loops pass without testing anything.
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The length test keeps the subtraction from wrapping around for names shorter than the
        // suffix. The whole ending is compared because extension() would give just ".json" for
        // "Frame.sprite.json".
        if (e.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.path());
    }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += "\n  " + i;
    return s;
}

// A missing or malformed view box leaves the flag false, while a missing width or height makes
// rootSize return nothing.
struct SvgSize {
    double width = 0, height = 0;
    bool viewBox = false;
};

// Size attributes of the root <svg> element; width/height must be plain numbers
// (reference pixels) and the view box four numbers.
std::optional<SvgSize> rootSize(const std::string& text) {
    static const std::regex root(R"(<svg\b[^>]*>)");
    // The leading whitespace keeps "stroke-width" from matching, and the closing quote right after
    // the digits rejects units: "64" and "64.5" pass, "64px" and "100%" do not.
    static const std::regex width(R"(\swidth="([0-9]+(?:\.[0-9]+)?)\")");
    static const std::regex height(R"(\sheight="([0-9]+(?:\.[0-9]+)?)\")");
    // The first two numbers may be negative, being the origin; the last two, the width and height,
    // may not.
    static const std::regex viewBox(R"(\sviewBox="\s*-?[0-9.]+[\s,]+-?[0-9.]+[\s,]+[0-9.]+[\s,]+[0-9.]+\s*\")");
    std::smatch m;
    if (!std::regex_search(text, m, root)) return std::nullopt;
    // Searching just the root tag keeps a child's width from being taken for the picture's. It
    // needs a named string because the matches w and h point into it.
    const std::string tag = m.str();
    SvgSize s;
    std::smatch w, h;
    if (!std::regex_search(tag, w, width) || !std::regex_search(tag, h, height)) return std::nullopt;
    s.width = std::stod(w[1]);
    s.height = std::stod(h[1]);
    s.viewBox = std::regex_search(tag, viewBox);
    return s;
}

// Pictures the game and its scenes load by resource path (the cats' own pictures and
// animations are checked per cat below).
constexpr std::array kSprites = std::to_array<std::string_view>({
    // named by the game code
    "UI/NewIcon", "UI/now_loading", "UI/Evalute",
    // board scene
    "GameScean/Board", "GameScean/BoardFrame", "GameScean/Chip", "GameScean/ChipHighlight", "GameScean/Slot",
    "GameScean/FlyingCat", "GameScean/NewCatSparkle", "GameScean/NewCatGlow", "GameScean/Garden",
    "GameScean/Tutorial/Hand", "GameScean/Tutorial/Marker0", "GameScean/Tutorial/Marker1",
    "GameScean/Tutorial/Marker2",
    // sky and effects
    "Sky/Cloud1", "Sky/Cloud2", "Sky/Cloud3", "Sky/Cloud4", "Sky/Star", "Sky/Moon", "Sky/RainDrop", "Sky/Glow",
    "Sky/Shade", "Effects/Confetti1", "Effects/Confetti2", "Effects/Confetti3", "Effects/Confetti4",
    "Effects/Confetti5", "Effects/Confetti6", "Effects/Burst", "Effects/Puff", "Effects/WoodChip", "Title/Logo",
    // game screen
    "UI/ItemButton", "UI/MenuButton", "UI/ItemCountBadge", "UI/MovieBadge", "UI/ScoreFrame", "UI/BestScoreFrame",
    "UI/TargetFrame", "UI/MysteryCat", "UI/CanNotSetBlockWall", "UI/CanNotSetBlockWallCat", "UI/ItemChange",
    // dialogs, panels and buttons
    "UI/Dialog/Frame", "UI/PanelFrame", "UI/CloseButton", "UI/Button/Accent", "UI/Button/AccentPressed",
    "UI/Button/Secondary", "UI/Button/SecondaryPressed", "UI/Button/Light", "UI/Button/LightPressed",
    "UI/CatButton", "UI/CatButtonLocked", "UI/Trophy", "UI/Rays", "UI/TransitionCloud1", "UI/TransitionCloud2",
    // sprite digits
    "UI/Numbers/0", "UI/Numbers/1", "UI/Numbers/2", "UI/Numbers/3", "UI/Numbers/4", "UI/Numbers/5",
    "UI/Numbers/6", "UI/Numbers/7", "UI/Numbers/8", "UI/Numbers/9", "UI/Numbers/comma",
    // ranking rows
    "UI/Ranking/Prise1", "UI/Ranking/Prise2", "UI/Ranking/Prise3", "UI/Ranking/Prise4", "UI/Ranking/Prise5",
    "UI/Ranking/Prise6", "UI/Ranking/Prise7", "UI/Ranking/Prise8", "UI/Ranking/Prise9", "UI/Ranking/Prise10",
    // icons on buttons
    "UI/Icons/Home", "UI/Icons/Replay", "UI/Icons/SoundOn", "UI/Icons/SoundOff", "UI/Icons/Share",
    "UI/Icons/Play", "UI/Icons/Cats", "UI/Icons/Ranking", "UI/Icons/Info", "UI/Icons/Tutorial",
    "UI/Icons/Review", "UI/Icons/Credits", "UI/Icons/Menu", "UI/Icons/Exchange",
});

// Ids run from 1. The language data test has a constant of the same name and value, so a new cat
// means changing both.
constexpr int kCatCount = 20;

TEST(SpriteAssets, EveryPictureTheGameLoadsExists) {
    std::vector<std::string> missing;
    for (auto res : kSprites)
        if (!spriteFile(res)) missing.emplace_back(res);
    // Missing names are collected first, so one failure lists them all.
    EXPECT_TRUE(missing.empty()) << "missing pictures:" << joined(missing);
}

TEST(SpriteAssets, EveryCatHasItsPictureAndAnimations) {
    std::vector<std::string> missing;
    // Takes an exact file name with its extension, unlike spriteFile, which tries both picture
    // formats.
    auto need = [&](const std::string& file) {
        if (!fs::is_regular_file(kAssets / file)) missing.push_back(file);
    };
    // This idle animation belongs to no numbered cat and accounts for the extra one in the count
    // of sprite lists in the next test.
    need("CharaSprites/Idle/da_katakata_only_01.json");
    for (int id = 1; id <= kCatCount; ++id) {
        const std::string n = std::to_string(id);
        if (!spriteFile("UI/Cats/" + n)) missing.push_back("UI/Cats/" + n + " (svg or png)");
        need("CharaSprites/Idle/" + n + ".json");
        need("CharaSprites/Dive/" + n + ".json");
    }
    EXPECT_TRUE(missing.empty()) << "missing:" << joined(missing);
}

TEST(SpriteAssets, SpriteListsAreAutoCreateSpritesNamingExistingFrames) {
    std::vector<fs::path> lists = filesUnder(kAssets / "CharaSprites" / "Idle", ".json");
    const auto dives = filesUnder(kAssets / "CharaSprites" / "Dive", ".json");
    lists.insert(lists.end(), dives.begin(), dives.end());
    // With 20 cats this is 2 * 20 + 1 = 41 files. It also keeps a missing folder from passing as
    // an empty loop; further lists are allowed and are checked too.
    ASSERT_GE(lists.size(), static_cast<size_t>(2 * kCatCount + 1));
    for (const auto& file : lists) {
        SCOPED_TRACE(assetName(file));
        json rec;
        ASSERT_NO_THROW(rec = json::parse(readFile(file)));
        // Has to come before value(), which throws on anything but an object.
        ASSERT_TRUE(rec.is_object());
        EXPECT_EQ(rec.value("kind", ""), "AutoCreateSprites");
        // contains() goes first because operator[] on this non-const record would insert a null
        // entry for an absent key.
        ASSERT_TRUE(rec.contains("sprites") && rec["sprites"].is_array());
        EXPECT_GE(rec["sprites"].size(), 2u);
        for (const auto& frame : rec["sprites"]) {
            // A fatal check ends the whole test, so the files after this one are not looked at
            // until it is corrected.
            ASSERT_TRUE(frame.is_string());
            const std::string res = frame.get<std::string>();
            EXPECT_TRUE(spriteFile(res).has_value()) << "frame " << res << " does not exist";
        }
    }
}

TEST(SpriteAssets, EverySvgDeclaresItsSizeAndUsesOnlyDrawableElements) {
    // What the rasteriser ignores or cannot draw; a picture using them renders wrong.
    static const std::regex unsupported(
        R"(<\s*(text|tspan|use|symbol|clipPath|mask|filter|pattern|image|style|foreignObject|marker)\b)");
    static const std::regex classAttr(R"(\sclass\s*=)");
    // Captures the bare id, as in "url(#sky)", which gives "sky".
    static const std::regex urlRef(R"(url\(#([A-Za-z0-9_\-]+)\))");
    const auto svgs = filesUnder(kAssets, ".svg");
    ASSERT_FALSE(svgs.empty());
    for (const auto& file : svgs) {
        SCOPED_TRACE(assetName(file));
        const std::string text = readFile(file);
        const auto size = rootSize(text);
        // Fatal because the checks below dereference size.
        ASSERT_TRUE(size.has_value()) << "root <svg> needs numeric width and height";
        EXPECT_GT(size->width, 0);
        EXPECT_GT(size->height, 0);
        EXPECT_TRUE(size->viewBox) << "root <svg> needs a viewBox";
        std::smatch m;
        // Reports the first unsupported element of a file; m[1] holds its name.
        EXPECT_FALSE(std::regex_search(text, m, unsupported)) << "unsupported element <" << m[1] << ">";
        EXPECT_FALSE(std::regex_search(text, classAttr)) << "class attributes are not supported";
        // Paint servers must be defined before the shapes that use them.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), urlRef); it != std::sregex_iterator(); ++it) {
            const std::string id = (*it)[1];
            // Finds the first definition, written with double quotes.
            const auto def = text.find("id=\"" + id + "\"");
            // Compares text offsets: an id at 120 and its use at 300 pass, a use at 80 fails. The
            // npos test comes first so that a missing definition is stated plainly as a failure.
            EXPECT_TRUE(def != std::string::npos && def < static_cast<size_t>(it->position()))
                << "url(#" << id << ") used before (or without) its definition";
        }
    }
}

TEST(SpriteAssets, SpriteSidecarsFitTheirPictures) {
    // Sidecars are optional, so finding none passes.
    for (const auto& file : filesUnder(kAssets, ".sprite.json")) {
        SCOPED_TRACE(assetName(file));
        std::string res = assetName(file);
        // Cuts from the given position to the end: "UI/Dialog/Frame.sprite.json" has 27
        // characters, the suffix 12, leaving the 15 of "UI/Dialog/Frame".
        res.erase(res.size() - std::string(".sprite.json").size());
        const auto picture = spriteFile(res);
        ASSERT_TRUE(picture.has_value()) << "sidecar without a picture";
        json rec;
        ASSERT_NO_THROW(rec = json::parse(readFile(file)));
        // One of the two is enough, but a sidecar with neither would have no effect worth
        // checking.
        ASSERT_TRUE(rec.contains("pivot") || rec.contains("border"));
        if (rec.contains("pivot")) {
            ASSERT_TRUE(rec["pivot"].is_array() && rec["pivot"].size() == 2);
            for (const auto& v : rec["pivot"]) {
                ASSERT_TRUE(v.is_number());
                // Both pivot values are fractions from 0 to 1, bounds included, not pixels.
                EXPECT_GE(v.get<double>(), 0.0);
                EXPECT_LE(v.get<double>(), 1.0);
            }
        }
        if (rec.contains("border")) {
            ASSERT_TRUE(rec["border"].is_array() && rec["border"].size() == 4);
            std::array<double, 4> b{};  // left, bottom, right, top
            for (size_t i = 0; i < 4; ++i) {
                // Checked before get<double>(), which would throw on a string or null.
                ASSERT_TRUE(rec["border"][i].is_number());
                b[i] = rec["border"][i].get<double>();
                EXPECT_GE(b[i], 0.0);
            }
            // Sizes are read from SVG roots alone, so for a PNG the borders are checked for count,
            // type and sign but not against the picture.
            if (picture->extension() == ".svg") {
                const auto size = rootSize(readFile(*picture));
                ASSERT_TRUE(size.has_value());
                // Strictly less, so a middle part remains: at width 64, borders of 30 and 30 pass,
                // while 32 and 32 add up to 64 and fail.
                EXPECT_LT(b[0] + b[2], size->width) << "left + right border leave nothing to stretch";
                EXPECT_LT(b[1] + b[3], size->height) << "bottom + top border leave nothing to stretch";
            }
        }
    }
}

TEST(SpriteAssets, SharePictureIsAPngFile) {
    // The information screen attaches this file by name, not as a resource.
    const fs::path share = kAssets / "share.png";
    ASSERT_TRUE(fs::is_regular_file(share));
    // These 24 bytes are the 8-byte signature, the first chunk's length and type, and the
    // picture's width and height. A shorter file gives a shorter string, which the next check
    // stops.
    const std::string head = readFile(share).substr(0, 24);
    ASSERT_EQ(head.size(), 24u);
    EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The type starts at 12, after 8 signature bytes and 4 length bytes; a PNG must begin with
    // this chunk.
    EXPECT_EQ(head.substr(12, 4), "IHDR");
}

}  // namespace
