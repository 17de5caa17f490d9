/*
 * Drives the in-game menu on a real board: the fixture starts a game with three pieces waiting,
 * opens the menu through the board's own button handler and runs frames until the menu takes
 * presses. The tests then press its buttons or close it, and look at the board's state, the
 * snapshot file, the pending scene load and the menu's static reference. The last one lays out an
 * advertisement card by hand and measures it. Progress, scores and the dialogs' parent are static,
 * so the fixture sets them again before each test.
 */
#include "BoardFixture.h"
#include "game/dialog/Dialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/lang/GameStrings.h"
#include "game/mediation/AdsContentsData.h"
#include "game/mediation/MiruboMediation.h"
#include "game/mediation/MiruboNativeAdsObj.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"

using namespace gameplaytest;
namespace fs = std::filesystem;

namespace {

/// The menu's native advertisement, never filled.
struct UnfilledNative : engine::Component, Mirubo::Mediation::INativeAdClient {
    bool IsLoaded() const override { return false; }
    // TYPE_2 goes with the rest of the advertisement tests below, which ask for nativeAds2() and
    // build TEMPLATE_2.
    Mirubo::Mediation::MiruboNativeAdsType AdsType() const override { return Mirubo::Mediation::MiruboNativeAdsType::TYPE_2; }
    void LoadAd() override {}
    void LoadObj(engine::GameObject*) override {}
};

struct Menu : BoardFixture {
    engine::Canvas* canvas = nullptr;
    Menu() {
        // The clients' template is registered before any menu opens, so the menu meets a client
        // that never has an advertisement and no test waits for one.
        ctx.prefabs().add(MiruboMediation::CLIENTS_TEMPLATE, [](engine::GameObject* parent) {
            auto* o = engine::GameObject::create("MiruboMediationClients", parent);
            o->addComponent<UnfilledNative>();
            return o;
        });
        // Empty scenes with the indices 0 to 8 let the menu ask for a scene load without a real
        // scene being built.
        for (int i = 0; i < 9; ++i) ctx.scenes().add("scene " + std::to_string(i), [](engine::Context&) {});
        ProgressManager::progressData = ProgressData();
        ScoreManager::scoreData = ScoreData();
        canvas = engine::GameObject::create(ctx, "Canvas")->addComponent<engine::Canvas>();
        board->mainCanvas = canvas;
        Dialog::DefaultParent = canvas->gameObject();
        Mirubo::GameBalance::GameBalance::Initarize(board);
        Mirubo::GameBalance::GameBalance::StartGame();
        // All three slots are filled and the state is set by hand, so a test starts in the middle
        // of play without waiting for pieces to be created.
        for (int slot = 0; slot < 3; ++slot) piece(16, slot);
        board->state = GameBoard::STATE::WAITING_INTERACTION;
    }
    /// The menu opened from its button, open and taking presses.
    GameSceneMenuDialog* open() {
        // The board must change state at the press itself, before any frame runs. The 15 frames
        // after it cover the opening of the menu, which takes no presses until then. EXPECT does
        // not stop a test, so the result can be null and callers assert on it.
        board->onMenuButtonOn();
        EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
        frames(15);
        GameSceneMenuDialog* m = GameSceneMenuDialog::Intc.get();
        EXPECT_TRUE(m && m->ButtonsLive());
        return m;
    }
    fs::path snapshot() const { return dir / "resume_data_zkgd.bytes"; }
};

}  // namespace

TEST_F(Menu, EachChoiceAndTheBackKey) {
    enum class Way { Close, GoHome, Replay, BackKey };
    struct Case {
        const char* name;
        Way way;
        GameBoard::STATE state;
        bool snapshotKept;
        int scene;  // -1: none loaded
    };
    // The three buttons are reached by their place in StateBtns: 0 closes, 1 goes home, 2 replays.
    // The back key has no button and goes through AndroidBackBtn instead.
    const Case cases[] = {
        {"close", Way::Close, GameBoard::STATE::WAITING_INTERACTION, false, -1},
        {"back key", Way::BackKey, GameBoard::STATE::WAITING_INTERACTION, false, -1},
        {"go home", Way::GoHome, GameBoard::STATE::GAME_OVER, true, 0},
        {"replay", Way::Replay, GameBoard::STATE::GAME_OVER, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->state = GameBoard::STATE::WAITING_INTERACTION;
        // Replay finds a snapshot from an earlier pause and drops it.
        board->saveToResume();
        // With the file gone before the press, finding one afterwards means that the choice itself
        // wrote it. Closing must leave none, while going home must write one.
        if (c.way != Way::Replay) fs::remove(snapshot());
        GameSceneMenuDialog* m = open();
        ASSERT_TRUE(m);
        switch (c.way) {
            case Way::Close: m->StateBtns[0]->onClick.invoke(); break;
            case Way::GoHome: m->StateBtns[1]->onClick.invoke(); break;
            case Way::Replay: m->StateBtns[2]->onClick.invoke(); break;
            case Way::BackKey: AndroidBackBtn::CloseLast(); break;
        }
        // A second press or key while it closes changes nothing.
        m->Close();
        EXPECT_EQ(board->state, c.state);
        EXPECT_EQ(fs::exists(snapshot()), c.snapshotKept);
        // A scene of -1 makes the right side false, so closing the menu must not ask for any load.
        EXPECT_EQ(ctx.scenes().loadPending(), c.scene >= 0);
        if (c.scene >= 0) return;  // the scene goes
        frames(15);
        EXPECT_FALSE(GameSceneMenuDialog::Intc) << "the menu has gone";
        // An entry left behind here would take the next back key for a menu that no longer exists.
        EXPECT_TRUE(AndroidBackBtn::Instance()->Contents().empty());
    }
}

// The label names what a press will do, not how things stand: it reads SOUND_OFF while both sounds
// play and SOUND_ON once they are silent. Music and effects have separate flags but one button, so
// both flags are read after each press.
TEST_F(Menu, TheSoundLabelFollowsTheSwitchAndBothSoundsChangeTogether) {
    GameSceneMenuDialog* m = open();
    ASSERT_TRUE(m);
    IGameSound& sound = IGameSound::get(ctx);
    using M = GameStrings::GAME_SCENE_MENU_DIALOG;
    EXPECT_EQ(m->SoundsTxt->text, M::SOUND_OFF().load());
    m->SoundsBtn->onClick.invoke();
    EXPECT_FALSE(sound.IsEnableBGM());
    EXPECT_FALSE(sound.IsEnableSE());
    EXPECT_EQ(m->SoundsTxt->text, M::SOUND_ON().load());
    m->SoundsBtn->onClick.invoke();
    EXPECT_TRUE(sound.IsEnableBGM() && sound.IsEnableSE());
    EXPECT_EQ(m->SoundsTxt->text, M::SOUND_OFF().load());
    EXPECT_EQ(m->GoHomeTxt->text, M::GO_HOME().load());
    EXPECT_FALSE(m->NativeAdsParent->activeSelf()) << "no advertisement came";
}

TEST_F(Menu, AnAdvertisementThatComesAfterTheMenuWentReachesNoDestroyedMenu) {
    GameSceneMenuDialog* m = open();
    ASSERT_TRUE(m);
    Mirubo::Mediation::INativeAdClient& ads = *MiruboMediation::instance(ctx).nativeAds2();
    // Counted while the menu is open, so the menu's own listener is included and exactly one fewer
    // must remain after it has closed. The later invoke() runs the list once more with the menu
    // destroyed.
    const std::size_t listening = ads.OnNativeAdLoaded.size();
    m->Close();
    frames(15);
    ASSERT_FALSE(GameSceneMenuDialog::Intc);
    EXPECT_EQ(ads.OnNativeAdLoaded.size(), listening - 1);
    ads.OnNativeAdLoaded.invoke();  // nothing to reach
}

TEST_F(Menu, AnAdvertisementWithPicturesSitsUnderTheWindowWithNothingCoveringItsParts) {
    GameSceneMenuDialog* m = open();
    ASSERT_TRUE(m);
    Mirubo::Mediation::MiruboNativeAdsObj::registerTemplates(ctx.prefabs());
    // The card is built straight under the menu's parent object because the fixture's client never
    // delivers one.
    engine::GameObject* card = ctx.prefabs().get(Mirubo::Mediation::MiruboNativeAdsObj::TEMPLATE_2).build(m->NativeAdsParent);
    auto* view = card->getComponent<Mirubo::Mediation::MiruboNativeAdsObj>();
    ASSERT_TRUE(view);
    Mirubo::Mediation::AdsContentsData contents;
    contents.HeadlineText = "A headline long enough to take two lines";
    contents.CallToActionText = "Play";
    contents.Images.resize(3);  // three picture slots; the pictures themselves do not matter here
    view->fill(contents);
    // The parent stays inactive while no advertisement has come, so it is switched on by hand. The
    // frame and the layout pass must come before any rectangle is read, or the positions would not
    // be those of the filled card.
    m->NativeAdsParent->setActive(true);
    frames(1);
    canvas->updateLayout();

    auto rectOf = [](engine::GameObject* o) { return engine::RectLayout::of(o).worldRect(); };
    // The comparisons are strict, so rectangles that only touch do not overlap: one that spans 0
    // to 10 and one that starts at 10 give 10 < 10, which is false.
    auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const engine::Rect window = rectOf(m->NativeAdsParent->parent());
    const engine::Rect cardRect = rectOf(card);
    EXPECT_FALSE(overlap(window, cardRect)) << "the card covers the menu's window";
    // The call to action is measured by the object around its text, since that whole area has to
    // stay free and not just the words.
    std::vector<std::pair<std::string, engine::Rect>> parts = {
        {"headline", rectOf(view->HeadlineTextRender->gameObject())},
        {"call to action", rectOf(view->CallToActionTextRender->gameObject()->parent())},
        {"icon", rectOf(view->IconRender->gameObject())}};
    ASSERT_EQ(view->ImageRenderObjects.size(), 3u);
    for (engine::Image* img : view->ImageRenderObjects) parts.push_back({"picture", rectOf(img->gameObject())});
    // Starting j at i + 1 compares each pair once: three named parts and three pictures make 6
    // parts and 15 pairs. A part may reach the card's edge exactly, as the containment test
    // includes equality.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect r = parts[i].second;
        EXPECT_TRUE(r.x >= cardRect.x && r.y >= cardRect.y && r.x + r.w <= cardRect.x + cardRect.w &&
                    r.y + r.h <= cardRect.y + cardRect.h)
            << parts[i].first << " leaves the card";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(r, parts[j].second)) << parts[i].first << " covers " << parts[j].first << " at "
                                                       << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}
