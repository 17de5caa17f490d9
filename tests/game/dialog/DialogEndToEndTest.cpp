#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectLayout.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/AppDataPath.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace fs = std::filesystem;

namespace {

/// A screen beside the game's own whose button opens a two-button dialog with a
/// picture, keeping how the dialog ended.
class DialogCheck : public engine::Component {
public:
    std::string result = "open";
    std::string typeName() const override { return "DialogCheck"; }
    void dumpFields(nlohmann::json& out) const override { out["result"] = result; }
};

void buildCheckScene(engine::Context& ctx) {
    SceneCommon::mainCamera();
    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    auto* check = canvas->gameObject()->addComponent<DialogCheck>();
    auto* button = UiBuilder::button(canvas->gameObject(), "OpenButton", "UI/Button/Accent", "Open", {0, -200}, {200, 64});
    button->onClick.add([check, &ctx] {
        Dialog::Setting s{"Swap the pieces?", "The waiting blocks become small ones.", Dialog::BtnSetting{"Not now", nullptr},
                          Dialog::BtnSetting{"Use", nullptr},
                          Dialog::ImageSetting{ctx.resources().load<engine::Sprite>("UI/ItemChange"), Dialog::SpriteSize::M}};
        Dialog* d = Dialog::CreateAndShow(std::move(s));
        engine::Ref<DialogCheck> ref(check);
        d->OnEndDialogState.add([ref](Dialog::ClickState c) {
            if (ref) ref->result = c == Dialog::ClickState::RightBtn ? "RightBtn" : c == Dialog::ClickState::LeftBtn ? "LeftBtn" : "None";
        });
    });
}

struct Run {
    fs::path dir;
    std::string script;
    std::vector<std::string> extra;
    int frames;
    /// Called on the live game after the last frame.
    std::function<void(engine::App&)> inspect = nullptr;
};

void play(const Run& r) {
    std::ofstream(r.dir / "input.txt") << r.script;
    std::vector<std::string> args{"--headless", "--size", "375x667", "--data-dir", (r.dir / "data").string(), "--input",
                                  (r.dir / "input.txt").string()};
    args.insert(args.end(), r.extra.begin(), r.extra.end());
    engine::AppOptions options = engine::AppOptions::parse(args);
    AppDataPath::setFilesDir(options.dataDir->string());
    engine::App app(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
    app.setTargetFrameRate(40);
    registerGameScenes(app.context());
    const int scene = app.context().scenes().add("DialogCheck", buildCheckScene);
    app.context().scenes().loadImmediately(scene);
    for (int f = 0; f < r.frames; ++f) app.step();
    if (r.inspect) r.inspect(app);
}

nlohmann::json load(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); }

/// Depth-first search of a dump for an object by name.
const nlohmann::json* findObject(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    for (const char* key : {"roots", "children"})
        if (node.is_object() && node.contains(key))
            for (const auto& child : node[key])
                if (const nlohmann::json* hit = findObject(child, name)) return hit;
    return nullptr;
}

const nlohmann::json* component(const nlohmann::json* object, const std::string& type) {
    if (!object || !object->contains("components")) return nullptr;
    for (const auto& c : (*object)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

/// Layout units (origin top left) of a live object's centre on the 375 x 667 frame.
std::string layoutCentre(engine::App& app, const std::string& path) {
    engine::GameObject* o = app.context().find("Canvas")->findChild(path);
    engine::Rect r = engine::RectLayout::of(o).screenRect();
    return std::to_string(r.x + r.w / 2) + " " + std::to_string(667 - (r.y + r.h / 2));
}

/// Where the dialog's right button is, from a first run that only opens the dialog.
std::string rightButtonOf(const fs::path& dir) {
    std::string right;
    play({dir, "5 tap 187.5 533.5\n", {}, 40, [&](engine::App& app) { right = layoutCentre(app, "Dialog/Window/RightBtn"); }});
    return right;
}

}  // namespace

/// The dialog as a player meets it: a button opens it, a tap during the opening is
/// ignored, the right button closes it; the dumps and screenshots show each step.
TEST(DialogEndToEnd, OpensIgnoresAnEarlyTapAndReportsTheRightButton) {
    fs::path dir = fs::temp_directory_path() / ("catnap-dialog-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string right = rightButtonOf(dir);
    ASSERT_FALSE(right.empty());

    auto at = [&](const char* name) { return (dir / name).string(); };
    const std::string script = "5 tap 187.5 533.5\n"  // the dialog opens at frame 6
                               "9 tap " + right + "\n"  // during the opening
                               "30 tap " + right + "\n";
    play({dir,
          script,
          {"--dump", "10:" + at("opening.json"), "--dump", "28:" + at("open.json"), "--dump", "45:" + at("after.json"),
           "--screenshot", "9:" + at("opening.png"), "--screenshot", "28:" + at("open.png")},
          46});

    nlohmann::json opening = load(dir / "opening.json"), open = load(dir / "open.json"), after = load(dir / "after.json");
    const nlohmann::json* window = findObject(opening, "Window");
    ASSERT_NE(window, nullptr) << "the dialog is there while it opens";
    EXPECT_NE((*window)["scale"][0].get<float>(), 1.0f) << "still growing in";
    const nlohmann::json* dialog = findObject(opening, "Dialog");
    EXPECT_EQ((*component(dialog, "DialogOpenCloseController"))["state"], "opening");
    EXPECT_LT((*component(dialog, "GroupAlpha"))["alpha"].get<float>(), 1.0f) << "still fading in";
    EXPECT_EQ((*component(findObject(opening, "Dialog"), "Dialog"))["buttonsLive"], false);
    ASSERT_NE(findObject(open, "Dialog"), nullptr) << "the early tap did not close it";
    EXPECT_EQ((*component(findObject(open, "Dialog"), "Dialog"))["buttonsLive"], true);
    EXPECT_NEAR((*findObject(open, "Window"))["scale"][0].get<float>(), 1, 1e-3);
    EXPECT_EQ((*component(findObject(open, "Canvas"), "DialogCheck"))["result"], "open");

    EXPECT_EQ(findObject(after, "Dialog"), nullptr) << "gone after the closing";
    EXPECT_EQ((*component(findObject(after, "Canvas"), "DialogCheck"))["result"], "RightBtn");
    const nlohmann::json* sound = component(findObject(after, "SoundManager"), "SoundManager");
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ((*sound)["lastSE"].size(), 1u) << "one click sound";
    const std::string played = (*sound)["lastSE"][0];
    EXPECT_TRUE(played == "GOLF_Swing_Iron_Rough_Hit_Ball_Hard_mono" || played == "GOLF_Swing_Wood_Peg_Hit_Ball_mono") << played;

    // Pixels: the backdrop dims the screen, and the open frame is drawn in the dialog's colour.
    auto px = [](const engine::PixelImage& img, int x, int y) { return img.argb[static_cast<std::size_t>(y * img.width + x)]; };
    auto rgb = [](std::uint32_t c) { return std::array<int, 3>{int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)}; };
    engine::PixelImage shot = engine::image_codec::decodeFile(dir / "open.png");
    auto corner = rgb(px(shot, 10, 10));
    EXPECT_LT(corner[0], 0xF7 - 40) << "dimmed by the backdrop";
    auto frameFill = rgb(px(shot, 187, 250));
    EXPECT_GT(frameFill[0], 0xF0);
    EXPECT_GT(frameFill[1], 0xE8) << "the dialog's light panel colour";
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}

/// The app sent to the background and brought back at any point of the dialog's life
/// (right after the opening trigger, early and late in the opening, open, mid-closing):
/// it goes on where it was and ends once, by the button that was pressed. (Taps are
/// not split by the pause: a touch cut by going to the background is cancelled.)
TEST(DialogEndToEnd, APauseAtAnyFrameLeavesTheDialogWorking) {
    fs::path dir = fs::temp_directory_path() / ("catnap-dialog-pause-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string right = rightButtonOf(dir);
    ASSERT_FALSE(right.empty());
    for (int pause : {7, 8, 12, 25, 38}) {
        SCOPED_TRACE("paused at frame " + std::to_string(pause));
        const std::string at = (dir / "after.json").string();
        play({dir,
              "5 tap 187.5 533.5\n36 tap " + right + "\n",
              {"--pause", std::to_string(pause), "--resume", std::to_string(pause + 3), "--dump", "70:" + at},
              70});
        nlohmann::json after = load(at);
        EXPECT_EQ(findObject(after, "Dialog"), nullptr);
        EXPECT_EQ((*component(findObject(after, "Canvas"), "DialogCheck"))["result"], "RightBtn");
    }
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}
