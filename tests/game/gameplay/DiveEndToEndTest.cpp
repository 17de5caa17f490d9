#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "ScriptedDrag.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/app/TreeDump.h"
#include "engine/render/ImageCodec.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
using namespace scripted_drag;
namespace fs = std::filesystem;

namespace {

/// A game left with row 9 holding cats 1-9 and a gap at its right end, row 8 holding
/// cats 11-13 and plain chips with the same gap, and two single chips waiting.
ResumeData catRows() {
    ResumeData r;
    r.state = static_cast<int>(GameBoard::STATE::WAITING_INTERACTION);
    r.squareItems.assign(100, SquareItem(0, -1, false));
    for (int x = 0; x < 9; ++x) {
        r.squareItems[static_cast<std::size_t>(x + 90)] = SquareItem(1, x + 1, true);
        r.squareItems[static_cast<std::size_t>(x + 80)] = x < 3 ? SquareItem(1, x + 11, true) : SquareItem(1, 0, false);
    }
    r.blockItems = {BlockItem(0, 0, 0, true), BlockItem(1, 0, 0, true)};
    return r;
}

/// The dive objects of one frame, from the dumped tree.
struct Dives {
    std::vector<nlohmann::json> objects;  // the DiveCharaAnimeObj fields, "active" added
    int running() const {
        int n = 0;
        for (auto& o : objects) n += o["phase"] != "idle";
        return n;
    }
};

const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (auto& c : node["children"])
            if (auto* f = findNamed(c, name)) return f;
    return nullptr;
}

/// From the dump of the board's object, which also holds the dive objects.
Dives divesOf(const nlohmann::json& board) {
    Dives d;
    if (auto* parent = findNamed(board, "DiveCharas"); parent && parent->contains("children"))
        for (auto& child : (*parent)["children"])
            for (auto c : child["components"])
                if (c["type"] == "DiveCharaAnimeObj") {
                    c["active"] = child["active"];
                    d.objects.push_back(c);
                }
    return d;
}

std::vector<std::string> rowsOf(const nlohmann::json& board) {
    for (auto& c : board["components"])
        if (c["type"] == "GameBoard") return c["squares"];
    return {};
}

}  // namespace

/// Erased cats leap out of the board, headless and seeded: a saved game with a row of
/// nine cats, a single chip dragged into its gap, then a smaller row with three cats.
TEST(DiveEndToEnd, NineCatsDiveInEraseOrderFromAPoolThatOnlyGrowsToThePeak) {
    fs::path dir = fs::temp_directory_path() / ("catnap-dive-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    AppDataPath::setFilesDir((dir / "data").string());
    ScoreManager::scoreData = ScoreData();
    // Every cat is in the collection already: the erases announce nothing and play goes on.
    ProgressManager::progressData = ProgressData();
    for (int id = 1; id <= 20; ++id) ProgressManager::setCatOpened(id);
    ResumeManager::resumeData = catRows();
    ResumeManager::save();
    ResumeManager::resumeData = ResumeData();
    // A copy beside the run (kept with CATNAP_KEEP_E2E), to play the same game in a window.
    fs::copy_file(dir / "data" / (ResumeManager::name + "_zkgd.bytes"), dir / (ResumeManager::name + "_zkgd.bytes"));

    const GameSettingData tuning;
    const engine::Vec2 slot0{-1.8f, -2.95f}, slot1{0, -2.95f};
    const engine::Vec2 square99{2.025f, -1.425f}, square98{2.025f, -0.975f};
    constexpr long kFirstDrop = 30, kSecondDrop = 200, kLast = 330;
    std::ofstream(dir / "input.txt") << drag(kFirstDrop, slot0, fingerFor(slot0, square99, tuning)) +
                                            drag(kSecondDrop, slot1, fingerFor(slot1, square98, tuning));

    engine::AppOptions options = engine::AppOptions::parse(
        {"--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--input", (dir / "input.txt").string(),
         "--screenshot", "64:" + (dir / "mid-dive.png").string(), "--screenshot", "190:" + (dir / "after.png").string()});
    engine::App app(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
    app.setTargetFrameRate(40);
    registerGameScenes(app.context());
    app.context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));

    std::map<int, int> catOfLayer;        // every dive seen: its layer and cat
    std::vector<int> layersInOrder;
    int peak = 0;
    std::size_t objectsAfterFirst = 0;
    nlohmann::json settled;               // 1.5 s after the last dive of the first clear began
    long lastStart = -1;
    const engine::GameObject& board = *app.context().find("GameBoard");
    for (long f = 1; f <= kLast; ++f) {
        app.step();
        nlohmann::json tree = engine::dumpObject(board);
        Dives d = divesOf(tree);
        peak = std::max(peak, d.running());
        EXPECT_LE(static_cast<int>(d.objects.size()), std::max(peak, 1)) << "frame " << f << ": more objects than dives";
        for (auto& o : d.objects) {
            const int layer = o["layer"];
            if (o["phase"] == "idle" || catOfLayer.count(layer)) continue;
            catOfLayer[layer] = o["charaID"];
            layersInOrder.push_back(layer);
            if (f < kSecondDrop) lastStart = f;
        }
        if (lastStart > 0 && f == lastStart + 60) {
            settled = tree;
            objectsAfterFirst = d.objects.size();
        }
    }

    // The first clear: cats 1-9 once each, layers 101-109 in the order the wave erased them.
    ASSERT_GE(layersInOrder.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(layersInOrder[static_cast<std::size_t>(i)], 101 + i);
        EXPECT_EQ(catOfLayer[101 + i], i + 1) << "the wave runs left to right along row 9";
    }
    ASSERT_FALSE(settled.is_null());
    for (auto& o : divesOf(settled).objects) {
        EXPECT_EQ(o["phase"], "idle");
        EXPECT_FALSE(o["active"].get<bool>());
        EXPECT_FALSE(o["sprite"].get<bool>()) << "nothing left on screen";
    }
    EXPECT_EQ(rowsOf(settled)[9], "..........");
    EXPECT_GE(objectsAfterFirst, 1u);

    // The second, smaller clear reuses the objects: at least cats 11-13, layers on from 110.
    nlohmann::json end = engine::dumpObject(board);
    std::set<int> second;
    for (auto [layer, cat] : catOfLayer)
        if (layer >= 110) second.insert(cat);
    EXPECT_TRUE(second.count(11) && second.count(12) && second.count(13));
    EXPECT_LT(second.size(), 9u);
    EXPECT_EQ(divesOf(end).objects.size(), objectsAfterFirst) << "no new dive object";
    EXPECT_EQ(rowsOf(end)[8], "..........");
    EXPECT_EQ(divesOf(end).running(), 0);

    // On screen: the cat of the first square leaps in the middle of the wave, and afterwards
    // the board shows no cat, no chip picture and no half-faded ghost where row 9 was.
    auto mid = engine::image_codec::decodeFile(dir / "mid-dive.png");
    auto after = engine::image_codec::decodeFile(dir / "after.png");
    auto px = [](const engine::PixelImage& img, engine::Vec2 world) {
        int x = static_cast<int>(375 + world.x * 133.33f), y = static_cast<int>(667 - world.y * 133.33f);
        return img.argb[static_cast<std::size_t>(y * img.width + x)];
    };
    const engine::Vec2 square09{-2.025f, -1.425f}, square59{0.225f, -1.425f};
    EXPECT_NE(px(mid, square09), px(after, square09));
    EXPECT_EQ(px(after, square09), px(after, square59)) << "both squares show the bare board";
    Mirubo::GameBalance::GameBalance::EndGame();
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}
