/*
 * Tests the movement between scenes inside the test process: when a return counts as a long
 * absence, where each result screen leads, how the layout is fitted to a window, and how the
 * clouds and the title work together. Plain tests build their own Context or call static rules
 * directly; the Flow tests share a fixture that registers nine scenes, of which only the title is
 * real. Much of the state under test is static and outlives a Context, so tests set it before use
 * and several put it back at the end. Time passes only when a test advances a clock or runs
 * frames, which makes the moments checked exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/sky/SkyTemplate.h"
#include "game/scenes/DisplayManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneFlow.h"
#include "game/mediation/AdmobBannerClient.h"
#include "game/mediation/MediationTemplates.h"
#include "game/mediation/MiruboMediation.h"
#include "game/share/ShareManager.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"
#include "game/scenes/TitleSceanAnimatoin.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TitleSean.h"
#include "tests/game/dialog/DialogFixture.h"

namespace {

using Mirubo::BannerPosition;
using Mirubo::DisplayManager;
using Mirubo::OrientationType;

// These flags are static and survive the Context of the case before, so each case has to clear
// them or a promotion reserved earlier could be counted in the next one.
void resetReturnState() {
    SceneChangeManager::showZkAds = false;
    SceneChangeManager::resumeProcessed = false;
    SceneChangeManager::adsReserved = false;
}

// Reads a component's state through the same dumpFields that the tree dumps use, which reaches
// values the class offers no getter for.
nlohmann::json dumpOf(const engine::Component& c) {
    nlohmann::json j;
    c.dumpFields(j);
    return j;
}

}  // namespace

// --- the return after an absence ---------------------------------------------------------

TEST(SceneChangeManager, AskForThePromotionOnceAfterHalfAnHourAway) {
    const engine::DateTime start{2026, 12, 24, 9, 0, 0, 0};
    struct Case {
        const char* name;
        double away;
        bool restarted;  // ended in the background, started again later
        int requests;
    };
    // The limit itself counts as long enough: 1799 seconds ask for nothing and 1800 ask once. Both
    // ways of being away are tried, since one reads the stored moment at start-up and the other on
    // resume.
    for (const Case& c : {Case{"back after 1799 s", 1799, false, 0}, Case{"back after 1800 s", 1800, false, 1},
                          Case{"started 1799 s later", 1799, true, 0}, Case{"started 1800 s later", 1800, true, 1}}) {
        SCOPED_TRACE(c.name);
        resetReturnState();
        engine::Context ctx;
        auto clock = std::make_unique<engine::ManualClock>(start);
        // The raw pointer has to be taken before the move, because the context owns the clock from
        // then on. It stays valid as long as ctx does.
        engine::ManualClock* manual = clock.get();
        ctx.setClock(std::move(clock));
        if (c.restarted) {
            // The moment must be stored and the clock moved on before Instance is first called in
            // this context, because creating the manager is what reads the key and removes it.
            ctx.settings().setString(SceneChangeManager::CLOSE_TIME_KEY, SceneChangeManager::toTicksText(start));
            manual->advanceSeconds(c.away);
            SceneChangeManager* m = SceneChangeManager::Instance();
            EXPECT_FALSE(ctx.settings().hasKey(SceneChangeManager::CLOSE_TIME_KEY)) << "read once, then gone";
            SceneChangeManager::ShowAdIfAcceptable();  // the title
            SceneChangeManager::ShowAdIfAcceptable();  // a later title shows nothing more
            EXPECT_EQ(m->promotionRequests(), c.requests);
        } else {
            // Here the manager exists before the pause, so that it hears the broadcast: pausing
            // stores the moment, and resuming compares it with the clock and removes it. The
            // promotion itself is asked for only by ShowAdIfAcceptable.
            SceneChangeManager* m = SceneChangeManager::Instance();
            ctx.broadcastPause(true);
            EXPECT_TRUE(ctx.settings().hasKey(SceneChangeManager::CLOSE_TIME_KEY));
            manual->advanceSeconds(c.away);
            ctx.broadcastPause(false);
            EXPECT_FALSE(ctx.settings().hasKey(SceneChangeManager::CLOSE_TIME_KEY));
            SceneChangeManager::ShowAdIfAcceptable();
            EXPECT_EQ(m->promotionRequests(), c.requests);
        }
    }
}

TEST(SceneChangeManager, ADamagedStoredMomentIsDroppedWithoutAPromotion) {
    // The text has to be digits from start to end and give a moment the calendar can hold. "12abc"
    // and " 1" begin or end wrongly, "-1" lies before the first day, and the twenty nines do not
    // fit in 64 bits. 3155378976000000000 is the first tick after the year 9999, one more than the
    // largest accepted.
    for (const char* stored : {"", "soon", "12abc", "-1", "99999999999999999999", "3155378976000000000", " 1"}) {
        SCOPED_TRACE(stored);
        resetReturnState();
        engine::Context ctx;
        engine::LogCapture log;
        ctx.settings().setString(SceneChangeManager::CLOSE_TIME_KEY, stored);
        // Creating the manager reads the damaged value. The key has to go even though it was
        // useless, or the same complaint would return at each start.
        SceneChangeManager* m = SceneChangeManager::Instance();
        SceneChangeManager::ShowAdIfAcceptable();
        EXPECT_EQ(m->promotionRequests(), 0);
        EXPECT_FALSE(ctx.settings().hasKey(SceneChangeManager::CLOSE_TIME_KEY));
        EXPECT_TRUE(log.contains("AppCloseTime") || log.contains("was dropped"));
    }
}

TEST(SceneChangeManager, TheStoredMomentCountsTicksSinceTheFirstDay) {
    EXPECT_EQ(SceneChangeManager::toTicksText({1, 1, 1, 0, 0, 0, 0}), "0");
    // A tick is 100 nanoseconds: 719162 days lie between 1 January of year 1 and 1970, and 719162
    // * 86400 s * 10000000 gives this number.
    EXPECT_EQ(SceneChangeManager::toTicksText({1970, 1, 1, 0, 0, 0, 0}), "621355968000000000");
    const engine::DateTime t{2026, 12, 24, 4, 5, 6, 789};
    // The round trip has to keep the milliseconds too; 789 ms are 7890000 ticks.
    EXPECT_EQ(SceneChangeManager::fromTicksText(SceneChangeManager::toTicksText(t)), t);
}

TEST(SceneChangeManager, RemembersTheSceneBeforeTheCurrentOne) {
    engine::Context ctx;
    // A scene's index is its place in the order of adding, so this order has to agree with the
    // values of SceneIndex compared below.
    for (const char* name : {"Title", "Game", "Cats"}) ctx.scenes().add(name, [](engine::Context&) {});
    // Created before the first load, so it sees all three changes. After 0, 1 and 2 the current
    // scene is 2 and the one before it is 1; the title has dropped out of the record.
    SceneChangeManager::Instance();
    ctx.scenes().loadImmediately(0);
    ctx.scenes().loadImmediately(1);
    ctx.scenes().loadImmediately(2);
    EXPECT_EQ(SceneChangeManager::currentScene, GameDefine::SceneIndex::CATS);
    EXPECT_EQ(SceneChangeManager::previousScene, GameDefine::SceneIndex::GAME);
    ASSERT_NE(ctx.find(SceneChangeManager::OBJECT_NAME), nullptr) << "kept across scenes";
}

TEST(SceneFlow, TheResultScreensLeadByWhereTheLastScoreRanks) {
    using S = GameDefine::SceneIndex;
    const engine::DateTime day{2026, 12, 24, 8, 0, 0, 0};
    struct Case {
        const char* name;
        int lastScore;  // 0: none
        S from, to;
    };
    // The table holds 900, 800, 700, 600 and 500. A last score of 700 is third and so leads to the
    // best score screen, 500 is fifth and leads to the ordinary one, and 10 matches no entry, so
    // the score screen skips the ranking and goes to the title.
    for (const Case& c : {Case{"third best", 700, S::GAMECLEAR, S::BESTSCORE}, Case{"fifth", 500, S::GAMECLEAR, S::SCORE},
                          Case{"no last score", 0, S::GAMECLEAR, S::SCORE}, Case{"in the ranking", 500, S::SCORE, S::RANKING},
                          Case{"top three, in the ranking", 900, S::BESTSCORE, S::RANKING},
                          Case{"not in the ranking", 10, S::SCORE, S::TITLE}, Case{"ranking", 900, S::RANKING, S::TITLE},
                          Case{"cats", 0, S::CATS, S::TITLE}, Case{"information", 0, S::INFO, S::TITLE}}) {
        SCOPED_TRACE(c.name);
        ScoreManager::clearRankings();
        ScoreManager::clearLastScore();
        // Rankings and last score are static, so they are rebuilt for each case. A last score of 0
        // stands for none and is left unset instead of being stored as a score.
        for (int score : {900, 800, 700, 600, 500}) ScoreManager::addScoreToRankings(score, day);
        if (c.lastScore) ScoreManager::setLastScore(c.lastScore, day);
        EXPECT_EQ(SceneFlow::exitOf(c.from), c.to);
    }
    ProgressManager::isHelpBeforeGame = true;
    EXPECT_EQ(SceneFlow::exitOf(S::TUTORIAL), S::GAME) << "asked for from the title's question";
    // The flag alone decides where the tutorial ends. It is static, so the test leaves it false
    // for those that follow.
    ProgressManager::isHelpBeforeGame = false;
    EXPECT_EQ(SceneFlow::exitOf(S::TUTORIAL), S::INFO);
    ScoreManager::clearRankings();
    ScoreManager::clearLastScore();
}

// --- fitting the layout ------------------------------------------------------------------

TEST(DisplayManagerFit, KeepsNineBySixteenInEveryWindow) {
    // The height a 320 x 50 banner takes once it is widened to the layout's 375 units: 50 * 375 /
    // 320 = 58.59. That leaves a safe height of 608.41 of the 667 and a scale of about 0.912.
    const float banner = 50.0f * 375 / 320;
    // 375 x 667 is a hair taller than 9:16, so the background grows by a hair.
    struct Case {
        const char* name;
        int w, h;
        BannerPosition banner;
        OrientationType orientation;
        engine::Rect viewport;
        // The offset is that of the safe area's centre from the middle of the layout, with up as
        // positive. A banner on top pushes it down by half the banner, -29.30, and one below
        // pushes it up by as much.
        float safeHeight, safeOffset, bgSize;
    };
    // Comes to 0.8205: a window 900 wide needs 1600 of its 1950 pixels for 9:16. The rest is split
    // evenly, so the viewport starts at about 0.0897.
    const float tall = (16.0f / 9) / 2.1666667f;  // the 9:16 share of a 9:19.5 screen's height
    for (const Case& c : {
             Case{"375 x 667: no bars", 375, 667, BannerPosition::None, OrientationType::Potal, {0, 0, 1, 1}, 667, 0, 5.0025f},
             Case{"3:4: bars left and right", 750, 1000, BannerPosition::None, OrientationType::Potal,
                  {0.125f, 0, 0.75f, 1}, 667, 0, 5.0f * 1.3333333f / (16.0f / 9)},
             Case{"9:19.5: bars above and below", 900, 1950, BannerPosition::None, OrientationType::Potal,
                  {0, (1 - tall) / 2, 1, tall}, 667, 0, 6.0937f},
             Case{"banner on top", 375, 667, BannerPosition::Top, OrientationType::Potal, {0, 0, 1, 1}, 667 - banner,
                  -banner / 2, 5.0025f},
             Case{"banner below", 375, 667, BannerPosition::Bottom, OrientationType::Potal, {0, 0, 1, 1},
                  667 - banner, banner / 2, 5.0025f},
             // The layout stays portrait in a wide window, so the banner's band stays free.
             Case{"landscape", 1334, 750, BannerPosition::Bottom, OrientationType::LandScape,
                  {0.0002f, 0, 0.9996f, 1}, 667 - banner, banner / 2, 5.0f},
             Case{"landscape without a banner", 1334, 750, BannerPosition::None, OrientationType::LandScape,
                  {0.0002f, 0, 0.9996f, 1}, 667, 0, 5.0f},
         }) {
        SCOPED_TRACE(c.name);
        // The result is optional and dereferenced from here on, so the assertion after it has to
        // stop the test when there is no fitting.
        auto f = DisplayManager::Fit(c.w, c.h, c.banner);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->orientation, c.orientation);
        const bool landscape = c.orientation == OrientationType::LandScape;
        EXPECT_EQ(f->referenceResolution, landscape ? (engine::Vec2{667, 375}) : (engine::Vec2{375, 667}));
        EXPECT_NEAR(f->viewport.x, c.viewport.x, 1e-3);
        EXPECT_NEAR(f->viewport.y, c.viewport.y, 1e-3);
        EXPECT_NEAR(f->viewport.w, c.viewport.w, 1e-3);
        EXPECT_NEAR(f->viewport.h, c.viewport.h, 1e-3);
        EXPECT_NEAR(f->safeAreaSize.y, c.safeHeight, 1e-3);
        EXPECT_NEAR(f->safeAreaOffset.y, c.safeOffset, 1e-3);
        EXPECT_NEAR(f->screenScale, c.safeHeight / 667, 1e-5) << "the whole layout shrunk into the safe area";
        // The background camera never gets smaller than 5. For the 3:4 window the formula in the
        // table gives 3.75, which is raised to 5; for 9:19.5 it gives 6.09, which stands.
        EXPECT_NEAR(f->bgCameraSize, std::max(5.0f, c.bgSize), 1e-3);
        if (!landscape) {
            // One fitting: the area found is the display's game area.
            engine::ScreenGeometry g = engine::ScreenGeometry::fit(c.w, c.h);
            // The geometry is in pixels and the viewport in shares of the window, so each side is
            // divided by the window's width or height before the two are compared.
            EXPECT_NEAR(g.gameArea.x / c.w, f->viewport.x, 2e-3);
            EXPECT_NEAR(g.gameArea.y / c.h, f->viewport.y, 2e-3);
            EXPECT_NEAR(g.gameArea.w / c.w, f->viewport.w, 2e-3);
            EXPECT_NEAR(g.gameArea.h / c.h, f->viewport.h, 2e-3);
        }
    }
    EXPECT_FALSE(DisplayManager::Fit(0, 667, BannerPosition::None)) << "a window of no size has no fitting";
    EXPECT_FALSE(DisplayManager::Fit(375, 0, BannerPosition::None));
}

TEST(DisplayManagerFit, OneFitterPerSceneAndTheNextSceneGetsItsOwn) {
    engine::Context ctx;
    // Objects start in the order they are created, so First becomes the scene's fitter. Only the
    // surplus component goes: the object Second itself is still found below.
    ctx.scenes().add("A", [](engine::Context&) {
        engine::GameObject::create("First")->addComponent<DisplayManager>();
        engine::GameObject::create("Second")->addComponent<DisplayManager>();
    });
    ctx.scenes().loadImmediately(0);
    ctx.frame(0.025f);
    EXPECT_EQ(DisplayManager::Intc()->gameObject()->name(), "First");
    EXPECT_EQ(ctx.find("Second")->getComponent<DisplayManager>(), nullptr) << "the second one removed itself";
    // Loading the same scene again destroys the first fitter. If the static pointer were still
    // taken as occupied, the new First would remove itself and the scene would have no fitter.
    ctx.scenes().loadImmediately(0);
    ctx.frame(0.025f);
    ASSERT_NE(DisplayManager::Intc(), nullptr) << "the last scene's fitter does not block the next one's";
    EXPECT_EQ(DisplayManager::Intc()->gameObject()->name(), "First");
}

// --- the cloud transition and the title -------------------------------------------------

namespace {

// Gives the Flow tests a context with the title, the clouds, the sky and the mediation templates
// in place, and a files directory of their own so that saved progress does not mix with other
// runs.
struct Flow : dialogtest::DialogFixture {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("catnap-flow-" + std::to_string(::getpid()));

    Flow() {
        std::filesystem::remove_all(dir);
        AppDataPath::setFilesDir(dir.string());
        SceneTransitionCloudsAnime::registerTemplate(ctx.prefabs());
        registerSkyTemplate(ctx.prefabs());  // the title stands in front of the sky
        Mirubo::Mediation::registerTemplates(ctx.prefabs());
        // The order sets the indices and has to follow SceneIndex: Title is 0, Game 1, and so on
        // to Tutorial at 8. The tests load by these numbers.
        const char* names[] = {"Title", "Game", "Cats", "Info", "GameClear", "Score", "BestScore", "Ranking", "Tutorial"};
        for (const char* n : names)
            ctx.scenes().add(n, [n](engine::Context& c) {
                // Only the title is built in full. The other scenes hold a single named object,
                // which is enough to see which one became active.
                if (std::string(n) == "Title") TitleScene::build(c);
                else engine::GameObject::create(std::string("Scene") + n);
            });
        // Progress is static and would otherwise carry over from the test before. It is cleared
        // after the files directory is set, so that it works on this fixture's directory.
        ProgressManager::clear();
    }
    ~Flow() override { std::filesystem::remove_all(dir); }

    // Looks the title up afresh on each call, because a scene change destroys the old one and a
    // kept pointer would dangle. Gives null while another scene is active.
    TitleSean* title() {
        engine::GameObject* o = ctx.find("TitleUI");
        return o ? o->getComponent<TitleSean>() : nullptr;
    }
    int activeScene() const { return const_cast<Flow*>(this)->ctx.scenes().activeIndex(); }
};

}  // namespace

TEST_F(Flow, CloudsTakeOneRequestAndUncoverOnTheNextScene) {
    ctx.scenes().loadImmediately(2);
    ASSERT_TRUE(SceneTransitionCloudsAnime::TransitionScene(1));
    EXPECT_FALSE(SceneTransitionCloudsAnime::TransitionScene(3)) << "a second request is ignored";
    // 0.3 s falls in the covering, by 0.8 s the new scene is loaded behind the clouds, and by 1.8
    // s they have uncovered it and removed themselves.
    run(0.3f);
    EXPECT_EQ(activeScene(), 2) << "still covering";
    run(0.5f);
    EXPECT_EQ(activeScene(), 1);
    ASSERT_TRUE(SceneTransitionCloudsAnime::Intc) << "kept across the change until uncovered";
    run(1.0f);
    EXPECT_FALSE(SceneTransitionCloudsAnime::Intc);
    EXPECT_EQ(ctx.find("SceneTransitionCloudsAnime"), nullptr);
    EXPECT_EQ(activeScene(), 1) << "the second request never loaded";
}

TEST_F(Flow, AFailedLoadStillUncoversAndFreesTheTransition) {
    engine::LogCapture log;
    ctx.scenes().loadImmediately(0);
    EXPECT_FALSE(SceneTransitionCloudsAnime::TransitionScene(42)) << "no such scene: refused before covering";
    EXPECT_FALSE(SceneTransitionCloudsAnime::Intc);
    EXPECT_TRUE(log.contains("42"));

    ASSERT_TRUE(SceneTransitionCloudsAnime::TransitionScene(1));
    // Runs frame by frame until the clouds have asked for their own load, since only then can
    // another request take its place. The limit of 200 frames keeps a transition that never asks
    // from hanging the test.
    for (int i = 0; i < 200 && !ctx.scenes().loadPending(); ++i) frames();
    ctx.scenes().load(2);  // something else loads first: the clouds' load never happens
    run(1.5f);
    EXPECT_FALSE(SceneTransitionCloudsAnime::Intc) << "uncovered and freed";
    EXPECT_TRUE(log.contains("did not load"));
    EXPECT_EQ(activeScene(), 2);
    // This only succeeds if the failed transition has let go of Intc, because a new request is
    // refused while one is running.
    EXPECT_TRUE(SceneTransitionCloudsAnime::TransitionScene(1)) << "a later game can start";
    run(1.5f);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(Flow, TheFirstGameAsksAboutTheTutorialAndTheQuestionHoldsTheButtons) {
    // The flag is static, so it is set here to make this title count as the first since the start
    // whatever ran before.
    TitleSceanAnimatoin::IsOpenAppFirst = true;
    ctx.scenes().loadImmediately(0);
    run(2.0f);
    TitleSean* t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(dumpOf(*ctx.find("Logo")->getComponent<TitleSceanAnimatoin>())["played"], "OpenAppFirst");

    t->OnGameButton();
    Dialog* q = t->Question();
    ASSERT_NE(q, nullptr) << "the first press asks";
    t->OnGameButton();
    // Both entrances are tried under the open question: neither the clouds nor a direct load may
    // begin, or the scene would change while the dialog still waits for its answer.
    t->OnSceneButton(2);
    EXPECT_FALSE(SceneTransitionCloudsAnime::Intc) << "a second tap under the question does nothing";
    EXPECT_FALSE(ctx.scenes().loadPending());
    EXPECT_TRUE(ProgressManager::hasHelpSeen());

    run(0.5f);
    q->RightBtn->onClick.invoke();  // "just play"
    run(0.3f);
    ASSERT_TRUE(SceneTransitionCloudsAnime::Intc);
    // 0.3 s into the covering the title is still the active scene and its buttons are still there,
    // so it has to check for the running transition itself.
    title()->OnSceneButton(2);
    EXPECT_FALSE(ctx.scenes().loadPending()) << "the title's buttons wait for the transition";
    run(1.5f);
    EXPECT_EQ(activeScene(), 1);

    ctx.scenes().loadImmediately(0);
    run(1.0f);
    // Nothing in this test resets the flag, so the first title must have used it up for the second
    // one to play the other entrance.
    EXPECT_EQ(dumpOf(*ctx.find("Logo")->getComponent<TitleSceanAnimatoin>())["played"], "Others");
    title()->OnGameButton();
    EXPECT_EQ(title()->Question(), nullptr) << "answered once: straight to the board";
    EXPECT_TRUE(SceneTransitionCloudsAnime::Intc);
    run(1.5f);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(Flow, TheFitterFollowsTheWindowAndKeepsTheLastFittingWhileItHasNoSize) {
    engine::GameObject* panel = engine::GameObject::create("SafeArea", canvas->gameObject());
    engine::GameObject* screen = engine::GameObject::create("Screen", panel);
    auto* camera = engine::GameObject::create("Main Camera")->addComponent<engine::Camera>();
    camera->size = 5;
    camera->transform().setLocalPosition({0, 0, -10});
    auto* o = engine::GameObject::create("DisplayManager");
    // Kept inactive until all references are set, so that the component does not start with an
    // empty canvas, camera or panel.
    o->setActive(false);
    auto* d = o->addComponent<DisplayManager>();
    d->Banner = BannerPosition::Top;
    d->Scaler = canvas;
    d->MainCamera = camera;
    d->SafeAreaTransform = panel;
    d->ScaledScreen = screen;
    o->setActive(true);
    frames();
    const float banner = 50.0f * 375 / 320, scale = (667 - banner) / 667;
    // The board's screen and world shrink into the safe area together, however often it is fitted.
    auto expectScreenFitted = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(engine::RectLayout::of(panel).sizeDelta.y, 667 - banner, 1e-3);
        EXPECT_NEAR(engine::RectLayout::of(screen).sizeDelta.y, 667, 1e-3) << "laid out on the whole layout";
        EXPECT_NEAR(screen->transform().localScale().x, scale, 1e-5);
        EXPECT_NEAR(screen->transform().localScale().y, scale, 1e-5);
        // Shrinking the world means a larger camera: 5 / 0.912 is about 5.48.
        EXPECT_NEAR(camera->size, 5 / scale, 1e-4);
        // The world's origin shows at the safe area's centre, half a banner below the middle.
        EXPECT_NEAR(camera->transform().localPosition().y, banner / 2 * (2 * camera->size / 667), 1e-4);
        EXPECT_NEAR(camera->transform().localPosition().z, -10, 1e-6);
    };
    expectScreenFitted("at the start");
    display.resized(600, 800);
    frames();
    ASSERT_TRUE(d->current());
    EXPECT_NEAR(d->current()->viewport.x, 0.125f, 1e-3) << "fitted again after the resize";
    expectScreenFitted("after a resize");
    display.resized(1334, 750);
    frames();
    expectScreenFitted("in a wide window");
    display.resized(0, 0);
    frames();
    // The window before this one was the wide one, whose bars are almost nothing, so a value near
    // 0 and not 0.125 shows that the latest fitting was kept.
    EXPECT_NEAR(d->current()->viewport.x, 0.0f, 1e-3) << "no size: the last fitting stays";
    expectScreenFitted("with no size");
    // Even after the wide window the canvas keeps its portrait resolution, although Fit reports
    // 667 x 375 for landscape.
    EXPECT_EQ(canvas->referenceResolution, (engine::Vec2{375, 667}));
}

TEST(TitleRules, TheAllCatsDialogOpensOnceAfterTheGameThatCompletesTheCollection) {
    struct Case {
        const char* name;
        bool afterGame, seen;
        int level, found;
        bool due;
    };
    // The first case meets all the conditions and each later one breaks exactly one of them, so a
    // failure names the condition that is not checked.
    for (const Case& c : {Case{"all found, last level, after a game", true, false, 19, 20, true},
                          Case{"not after a game", false, false, 19, 20, false},
                          Case{"seen already", true, true, 19, 20, false},
                          Case{"one cat missing", true, false, 19, 19, false},
                          Case{"level not complete", true, false, 18, 20, false}}) {
        SCOPED_TRACE(c.name);
        // Starts from blank progress, since cats opened in the case before would otherwise still
        // count: the case with 19 cats follows ones with 20.
        ProgressManager::progressData = ProgressData{};
        ProgressManager::setCatLevel(c.level);
        ProgressManager::setHasCompleteDialogSeen(c.seen);
        for (int id = 1; id <= c.found; ++id) ProgressManager::setCatOpened(id);
        EXPECT_EQ(TitleSean::AllCatsCompleteDue(c.afterGame), c.due);
    }
    ProgressManager::progressData = ProgressData{};
}

TEST_F(Flow, AcceptingToReviewGivesTwoItemsSavedAtOnceUpToTheLimit) {
    ctx.scenes().loadImmediately(0);
    frames(2);
    struct Case {
        int before, after;
    };
    // The gift is 2, so 3 becomes 5. One below the largest int there is room for only one more,
    // and at the limit for none; a plain addition would overflow, which is undefined for int.
    for (const Case& c : {Case{3, 5}, Case{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
                          Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(c.before);
        ProgressManager::setItemChangeCount(c.before);
        GameEvalute::OnResult().invoke(GameEvalute::ResultState::StartEvalute);
        EXPECT_EQ(ProgressManager::getItemChangeCount(), c.after);
        // The count in memory is wiped before loading, so the value read back can only come from
        // the file. This relies on setItemChangeCount not saving by itself.
        ProgressManager::setItemChangeCount(0);
        ProgressManager::load();
        EXPECT_EQ(ProgressManager::getItemChangeCount(), c.after) << "saved at once";
    }
    GameEvalute::OnResult().invoke(GameEvalute::ResultState::EvaluteIsLater);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), std::numeric_limits<int>::max()) << "later: nothing given";
    // With the cats scene loaded the title is gone, and a result that arrives now must not reach
    // it.
    ctx.scenes().loadImmediately(2);
    ProgressManager::setItemChangeCount(1);
    GameEvalute::OnResult().invoke(GameEvalute::ResultState::StartEvalute);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 1) << "only while the title is active";
}

TEST_F(Flow, TheShareTextComesFromTheNoticeFeed) {
    // The text is static, so it is emptied first; otherwise one left by an earlier test could pass
    // for the feed's.
    ShareManager::DefaultTxt.clear();
    ctx.scenes().loadImmediately(0);
    run(0.5f);  // the feed is polled every 0.1 s
    EXPECT_EQ(ShareManager::DefaultTxt,
              "Catnap Blocks – a cosy block puzzle full of cats! #CatnapBlocks\n"
              "https://play.google.com/store/apps/details?id=com.mirubo.catnapblocks");
}

TEST_F(Flow, AScreenshotShareHidesTheBannerOnceHoweverManyTitlesWereShown) {
    ctx.scenes().loadImmediately(0);
    frames(2);
    // Counted while one title has been shown. The second title and the move to another screen must
    // leave the numbers as they are: the listeners neither grow with each title nor vanish with
    // it, so the banner can still be hidden from any screen.
    const std::size_t listenersAtStart = ShareManager::OnStartScreenShotShare().size();
    const std::size_t listenersAtEnd = ShareManager::OnEndScreenShotShare().size();
    ctx.scenes().loadImmediately(2);
    ctx.scenes().loadImmediately(0);
    frames(2);
    ctx.scenes().loadImmediately(3);  // any screen
    // The mediation hands out its banner by a general type, and the cast gives null if another
    // client is in use, which the assertion after it catches.
    auto* banner = dynamic_cast<Mirubo::Mediation::AdmobBannerClient*>(MiruboMediation::instance(ctx).banner());
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->hasView()) << "the title asked for the banner";
    EXPECT_EQ(ShareManager::OnStartScreenShotShare().size(), listenersAtStart) << "the listeners did not pile up";
    EXPECT_EQ(ShareManager::OnEndScreenShotShare().size(), listenersAtEnd);
    ShareManager::OnStartScreenShotShare().invoke();
    EXPECT_FALSE(banner->shown());
    ShareManager::OnEndScreenShotShare().invoke();
    EXPECT_TRUE(banner->shown());
}

TEST_F(Flow, TheAddressesComeFromTheApplicationSettings) {
    EXPECT_EQ(GameDefine::STORE_URL::GetStoreUrl(), "https://catnapblocks.net");
    EXPECT_EQ(GameDefine::SUPPROT_PAGE_URL(), "https://catnapblocks.net/support");
}

TEST_F(Flow, TheQuestionsLeftButtonOpensTheTutorialBeforeTheGame) {
    ctx.scenes().loadImmediately(0);
    run(2.0f);
    title()->OnGameButton();
    run(0.5f);
    // The left button marks the tutorial as asked for before the game, the flag that makes the
    // tutorial's exit lead to the board and not back to the information screen.
    title()->Question()->LeftBtn->onClick.invoke();
    run(0.5f);
    EXPECT_EQ(activeScene(), 8);
    EXPECT_TRUE(ProgressManager::isHelpBeforeGame);
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    ProgressManager::isHelpBeforeGame = false;
}
