// The result screens built for real on a headless frame: which cat and tip the game
// clear screen shows, where each screen leads, the trophy, the ranking's highlight and
// the back key at awkward moments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessShare.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/animation/ImageFlipAnime.h"
#include "game/animation/SpriteNumbers.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/results/BestScoreScene.h"
#include "game/results/CatsTips.h"
#include "game/results/GameClearScene.h"
#include "game/results/RankingItem.h"
#include "game/results/RankingScene.h"
#include "game/results/ResultScenes.h"
#include "game/results/ScoreScene.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/share/ShareManager.h"
#include "game/sky/SkyTemplate.h"
#include "tests/game/dialog/DialogFixture.h"

namespace fs = std::filesystem;

namespace {

using S = GameDefine::SceneIndex;
// Sizes the name list and the build counters; it has to match the number of scenes in SceneIndex.
constexpr int kScenes = 9;

int index(S s) { return static_cast<int>(s); }

/// A moment `minutes` after the first game of the day.
engine::DateTime at(int minutes) { return {2026, 12, 24, 8, minutes, 0, 0}; }

/// The result scenes for real and every other scene as an empty stand-in, each counting its builds.
struct Results : dialogtest::DialogFixture {
    // Score and progress files go here, apart from those of other processes.
    fs::path dir = fs::temp_directory_path() / ("catnap-results-" + std::to_string(::getpid()));
    // Indexed by scene number and raised on every build, so a second load of the same scene shows
    // as 2.
    std::array<int, kScenes> builds{};

    explicit Results(const fs::path& overlay = {}) : DialogFixture(overlay) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Set before the managers are cleared below, so that whatever they keep on disk belongs to
        // this test's directory.
        AppDataPath::setFilesDir(dir.string());
        registerSkyTemplate(ctx.prefabs());
        // The order has to follow SceneIndex: the loop casts the position to a scene, and open
        // loads by that number. A swapped pair would build one screen under another's name.
        const char* names[kScenes] = {"Title", "Game", "Cats", "Info", "GameClear", "Score", "BestScore", "Ranking", "Tutorial"};
        for (int i = 0; i < kScenes; ++i)
            ctx.scenes().add(names[i], [this, i, name = std::string(names[i])](engine::Context& c) {
                ++builds[static_cast<std::size_t>(i)];
                switch (static_cast<S>(i)) {
                case S::GAMECLEAR: ResultScenes::buildGameClear(c); break;
                case S::SCORE: ResultScenes::buildScore(c); break;
                case S::BESTSCORE: ResultScenes::buildBestScore(c); break;
                case S::RANKING: ResultScenes::buildRanking(c); break;
                // Leaves one named object, enough for a load to succeed and be counted without the
                // real scene's needs.
                default: engine::GameObject::create("Scene" + name);
                }
            });
        SceneChangeManager::Instance();
        // Progress, rankings and the last score are static, so what an earlier test left would
        // otherwise change which cat is shown and where the screens lead.
        ProgressManager::clear();
        ScoreManager::clearRankings();
        ScoreManager::clearLastScore();
    }
    ~Results() override {
        ScoreManager::clearRankings();
        ScoreManager::clearLastScore();
        fs::remove_all(dir);
    }

    /// The ranking of `scores` (best first), a minute apart; the last game is entry `last` (-1: none).
    static void ranking(const std::vector<int>& scores, int last) {
        // Entry k is stamped k minutes after eight, which gives every entry its own time even when
        // scores are equal.
        for (std::size_t k = 0; k < scores.size(); ++k) ScoreManager::addScoreToRankings(scores[k], at(static_cast<int>(k)));
        // Uses the entry's own score and time, so the last game can be matched to its row: last =
        // 2 of {900, 800, 700} gives 700 at 8:02.
        if (last >= 0) ScoreManager::setLastScore(scores[static_cast<std::size_t>(last)], at(last));
    }
    void open(S scene) {
        // Loads without a transition, then lets frames run so that the new screen is in place
        // before a test looks at it.
        ctx.scenes().loadImmediately(index(scene));
        frames();
    }
    /// Clicks a button of the screen where it is drawn (the screens bring their own canvas).
    void press(engine::Button* b) {
        engine::RectLayout& layout = engine::RectLayout::of(b->gameObject());
        // Brings positions up to date first; a screen still sliding would otherwise be clicked
        // where the button used to be.
        layout.canvas()->updateLayout();
        const engine::Rect r = layout.screenRect();
        click(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
    }
    // The context's accessors are not const, hence the cast; nothing is changed.
    int active() const { return const_cast<Results*>(this)->ctx.scenes().activeIndex(); }
    template <typename T>
    T* screen() {
        // Searches the roots in order and returns the first match, or null when the screen is not
        // the active one. The pointer belongs to the scene, so fetch it again after a scene
        // change.
        for (engine::GameObject* o : ctx.roots())
            if (T* t = o->getComponentInChildren<T>()) return t;
        return nullptr;
    }
};

}  // namespace

// --- the game clear screen ---------------------------------------------------------------

TEST(GameClearRules, TheCatComesFromTheThreeNewestFound) {
    struct Case {
        const char* name;
        std::vector<int> opened;
        std::vector<int> candidates;
    };
    // Newest means the highest number, not the latest call: cats 3, 8, 12 and 15 give 15, 12, 8,
    // and opening 20 before 1 still puts 20 first. Cat 25 does not exist and is left out.
    for (const Case& c : {Case{"none found", {}, {}}, Case{"four found", {3, 8, 12, 15}, {15, 12, 8}},
                          Case{"a stray bit past the last cat", {3, 25}, {3}}, Case{"the last cat", {20, 1}, {20, 1}}}) {
        SCOPED_TRACE(c.name);
        ProgressManager::progressData = ProgressData{};
        for (int id : c.opened) ProgressManager::setCatOpened(id);
        EXPECT_EQ(GameClearScene::newestOpenedCats(), c.candidates);

        std::set<int> shown;
        // A fixed seed makes the draws repeatable. With even odds among three candidates, the
        // chance that 60 draws miss one of them is below one in ten billion.
        engine::Random random(7);
        for (int i = 0; i < 60; ++i) {
            GameClearScene::Sprites frames;
            // The loader returns one frame for every cat, so the choice depends on the candidates
            // alone.
            shown.insert(GameClearScene::chooseCat(c.candidates, random, [](int) { return GameClearScene::Sprites(1); }, frames));
        }
        const std::set<int> expected = c.candidates.empty() ? std::set<int>{1} : std::set<int>(c.candidates.begin(), c.candidates.end());
        EXPECT_EQ(shown, expected) << "each candidate in turn, cat 1 when there is none";
    }
    // The progress is static; later tests must not inherit the cats opened here.
    ProgressManager::progressData = ProgressData{};
}

TEST(GameClearRules, ACatWithoutFramesIsPassedOverAndCatOneIsTheLastResort) {
    engine::Random random(3);
    // Builds a loader that gives two frames for the listed cats and none for the others, as if
    // their pictures were missing.
    auto only = [](std::set<int> loadable) {
        return [loadable](int id) { return loadable.count(id) ? GameClearScene::Sprites(2) : GameClearScene::Sprites(); };
    };
    for (int i = 0; i < 20; ++i) {
        GameClearScene::Sprites frames;
        // Only 12 can be loaded, so draws that fall on 15 or 8 have to move on. Twenty rounds give
        // those draws a chance to occur.
        EXPECT_EQ(GameClearScene::chooseCat({15, 12, 8}, random, only({12}), frames), 12);
        // The frames handed back belong to the chosen cat, not to one that was tried and passed
        // over.
        EXPECT_EQ(frames.size(), 2u);
        // Cat 1 is not a candidate here, yet it is returned because none of the three has frames.
        EXPECT_EQ(GameClearScene::chooseCat({15, 12, 8}, random, only({1}), frames), 1);
    }
}

TEST(GameClearRules, TipsFollowEachOtherAndADamagedIndexStartsAgain) {
    struct Case {
        int stored, count, shown;
    };
    // 4 of 5 steps to 5 and wraps to 0, while 2 steps to 3. Values outside the list restart at 0
    // instead of being stepped, which also spares INT32_MAX an overflow. An empty list gives -1,
    // whatever was stored.
    for (const Case& c : {Case{4, 5, 0}, Case{-1, 5, 0}, Case{2, 5, 3}, Case{-7, 5, 0}, Case{9, 5, 0}, Case{INT32_MAX, 5, 0},
                          Case{0, 1, 0}, Case{-1, 0, -1}, Case{3, 0, -1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.count));
        EXPECT_EQ(CatsTips::nextIndex(c.stored, c.count), c.shown);
    }
}

TEST_F(Results, TheGameClearScreenShowsTheNextTipAndAnimatesTheCatAgainAndAgain) {
    ProgressManager::setCatOpened(3);
    ProgressManager::setCatOpened(8);
    const int tips = static_cast<int>(CatsTips::current()->param.size());
    // With a single tip, the first and the next would be the same and the wrap below would prove
    // nothing.
    ASSERT_GT(tips, 1);
    // Stored before the screen opens, because building it picks the tip: from the last index the
    // next is 0.
    ctx.settings().setInt(GameClearScene::TIP_INDEX_KEY, tips - 1);
    open(S::GAMECLEAR);
    GameClearScene* s = screen<GameClearScene>();
    ASSERT_TRUE(s);
    // Which of the two is shown is drawn at random, so either is right.
    EXPECT_TRUE(s->catId() == 3 || s->catId() == 8) << s->catId();
    EXPECT_EQ(s->tipIndex(), 0) << "after the last tip the first";
    EXPECT_EQ(ctx.settings().getInt(GameClearScene::TIP_INDEX_KEY, -1), 0);
    EXPECT_EQ(s->tipTitle->text, CatsTips::current()->param[0].title);
    EXPECT_TRUE(s->tipCard->activeSelf());

    // The cat plays through, rests for the interval, then plays again.
    const std::size_t frames = s->Sprites_.size();
    ASSERT_GT(frames, 1u);
    // The length of one pass plus a tenth of a second, which ends just inside the pause.
    run(GameClearScene::ANIM_FRAME_DURATION * static_cast<float>(frames) + 0.1f);
    EXPECT_GT(s->frameTimer, 0) << "resting";
    // That tenth of the pause is already over, so a full interval more ends shortly after the
    // second pass has begun.
    run(s->animationIntervalTime);
    EXPECT_TRUE(s->FlipAnime->IsPlaying()) << "playing again";
}

namespace {
/// Resources where every language has an empty tip list.
fs::path emptyTips() {
    const fs::path root = fs::temp_directory_path() / ("catnap-no-tips-" + std::to_string(::getpid()));
    fs::create_directories(root / "languageData/CatsTips");
    // Every language gets an empty list, so the outcome does not depend on which one the device
    // reports.
    for (const char* lang : {"English", "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish", "Russian", "Thai"})
        std::ofstream(root / "languageData/CatsTips" / (std::string(lang) + ".json")) << R"({"kind": "CatsTips", "param": []})";
    return root;
}
struct NoTips : Results {
    NoTips() : Results(emptyTips()) {}
    // Calling emptyTips again is just a way to get the path: it rewrites the files, and remove_all
    // then deletes them with the directory.
    ~NoTips() override { fs::remove_all(emptyTips()); }
};
}  // namespace

TEST_F(NoTips, WithoutTipsTheCardIsHiddenAndNothingIsStored) {
    open(S::GAMECLEAR);
    GameClearScene* s = screen<GameClearScene>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tipIndex(), -1);
    EXPECT_FALSE(s->tipCard->activeSelf());
    // The key must be absent, not hold -1, so that a later start with tips finds no odd index.
    EXPECT_FALSE(ctx.settings().hasKey(GameClearScene::TIP_INDEX_KEY));
    // The progress was cleared by the fixture, so the choice has no candidates and falls back to
    // cat 1.
    EXPECT_EQ(s->catId(), 1) << "no cat found yet";
}

// --- where the screens lead --------------------------------------------------------------

TEST_F(Results, EachScreenLeadsByWhereTheLastScoreRanks) {
    struct Case {
        const char* name;
        int last;  // entry of the ranking, -1: a score outside it
        S second, third;
    };
    // 700 is third and leads to the best-score screen, 600 is fourth and leads to the plain score
    // screen; both go on to the ranking. The 10 is not in the ranking, so its score screen leads
    // back to the title.
    for (const Case& c : {Case{"equal to the third", 2, S::BESTSCORE, S::RANKING}, Case{"equal to the fourth", 3, S::SCORE, S::RANKING},
                          Case{"outside the ranking", -1, S::SCORE, S::TITLE}}) {
        SCOPED_TRACE(c.name);
        // Each round adds its scores again, so without clearing, the second round would hold every
        // score twice and the ranks would shift.
        ScoreManager::clearRankings();
        ScoreManager::clearLastScore();
        ranking({900, 800, 700, 600, 500}, c.last);
        if (c.last < 0) ScoreManager::setLastScore(10, at(30));
        open(S::GAMECLEAR);
        run(0.5f);
        // Waits for the slide to end first, so that the button has stopped moving when it is
        // clicked.
        press(screen<GameClearScene>()->buttonNext);
        run(0.5f);
        ASSERT_EQ(active(), index(c.second));
        run(0.5f);
        // Looked up by the type shared by both score screens, so one line serves whichever of the
        // two was opened.
        auto* panel = screen<ResultPanel>();
        ASSERT_TRUE(panel);
        panel->Close();
        run(0.5f);
        EXPECT_EQ(active(), index(c.third));
    }
}

TEST_F(Results, TheBackKeyDuringTheSlidesLoadsTheNextSceneOnce) {
    ranking({900, 800, 700, 600, 500}, 3);
    for (S scene : {S::GAMECLEAR, S::SCORE, S::BESTSCORE, S::RANKING}) {
        SCOPED_TRACE(index(scene));
        // Cleared before the screen opens, so its own build counts as one of the two expected
        // below.
        builds.fill(0);
        open(scene);
        run(0.1f);  // sliding in
        // Pressed while the screen is still sliding in; it has to start the way out just as it
        // would later.
        AndroidBackBtn::CloseLast();
        run(0.1f);  // sliding out
        AndroidBackBtn::CloseLast();
        AndroidBackBtn::CloseLast();
        // Read before any more frames run, to show that the repeated presses did not cut the slide
        // short.
        const int left = active();
        run(1.0f);
        EXPECT_EQ(left, index(scene)) << "still sliding out";
        const int next = active();
        EXPECT_NE(next, index(scene));
        EXPECT_EQ(builds[static_cast<std::size_t>(next)], 1) << "one load";
        int all = 0;
        for (int b : builds) all += b;
        // The sum catches a load of some third scene, which the count for the next scene alone
        // would miss.
        EXPECT_EQ(all, 2) << "this screen and the next, nothing else";
    }
}

// --- the best-score screen ---------------------------------------------------------------

TEST_F(Results, ANewBestPlaysTheTrophyOnRepeatUnderConfettiAndATopThreeScoreOnceWithout) {
    struct Case {
        const char* name;
        int last;
        const char* clip;
        bool loop, confetti;
    };
    // A tie counts as reaching that rank: a second 900 plays the looping clip with confetti, while
    // a second 800 plays the other clip once and without any.
    for (const Case& c : {Case{"ties the best", 900, "BestScore", true, true}, Case{"ties the second", 800, "HighScore", false, false}}) {
        SCOPED_TRACE(c.name);
        ScoreManager::clearRankings();
        ranking({900, 800, 700}, -1);
        // The same score a second time at 8:40, and the last game gets that same time, so it
        // refers to this new entry and not to the older equal one.
        ScoreManager::addScoreToRankings(c.last, at(40));
        ScoreManager::setLastScore(c.last, at(40));
        open(S::BESTSCORE);
        // One second gives the emitter time to produce particles, so a count above zero means
        // confetti is really falling.
        run(1.0f);
        BestScoreScene* s = screen<BestScoreScene>();
        ASSERT_TRUE(s);
        auto clip = s->skeletonAnimation->current(0);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.clip);
        EXPECT_EQ(clip->loop(), c.loop);
        EXPECT_EQ(s->particleKamifubuki->isEmitting(), c.confetti);
        EXPECT_EQ(s->particleKamifubuki->particleCount() > 0, c.confetti);
        EXPECT_EQ(s->scoreDisplay->Score(), c.last);
    }
}

TEST_F(Results, TheShareButtonSharesAScreenshotWithTheScoreOnlyWithANetwork) {
    // Both live on this function's stack while the context holds pointers to them, so they are
    // withdrawn at the end.
    engine::HeadlessShare share;
    engine::Device device;
    ctx.provide<engine::Share>(&share);
    ctx.provide<engine::Device>(&device);
    ShareManager::DefaultTxt = "Catnap Blocks";
    int started = 0, ended = 0;
    // The handlers refer to local counters and are registered in static events; the tokens are
    // needed to remove them before those counters are gone.
    const auto startToken = ShareManager::OnStartScreenShotShare().add([&] { ++started; });
    const auto endToken = ShareManager::OnEndScreenShotShare().add([&] { ++ended; });
    ranking({900, 800, 700}, 1);
    for (bool network : {false, true}) {
        SCOPED_TRACE(network ? "online" : "offline");
        device.overrides.networkReachable = network;
        // Reset for each round, so that a share from one cannot be counted in the other.
        share.count = started = ended = 0;
        open(S::BESTSCORE);
        run(0.5f);
        press(screen<BestScoreScene>()->buttonShare);
        run(0.3f);
        EXPECT_EQ(share.count, network ? 1 : 0);
        EXPECT_EQ(started, network ? 1 : 0);
        EXPECT_EQ(ended, network ? 1 : 0);
        EXPECT_EQ(active(), index(S::BESTSCORE)) << "the screen stays";
        if (!network) continue;
        // The last game is entry 1, the 800; the default text follows on a line of its own.
        EXPECT_EQ(share.lastText, BestScoreScene::shareText(800) + "\nCatnap Blocks");
        EXPECT_NE(share.lastText.find("800"), std::string::npos);
        EXPECT_GT(share.lastImageBytes, 0u) << "the screen as drawn";
    }
    // Everything below undoes static or shared state that would otherwise point to dead locals or
    // change the text shared by a later test.
    ShareManager::OnStartScreenShotShare().remove(startToken);
    ShareManager::OnEndScreenShotShare().remove(endToken);
    ShareManager::DefaultTxt.clear();
    ctx.provide<engine::Share>(static_cast<engine::Share*>(nullptr));
    ctx.provide<engine::Device>(static_cast<engine::Device*>(nullptr));
}

// --- the ranking -------------------------------------------------------------------------

TEST_F(Results, TheRankingShowsEveryEntryAndHighlightsTheLastGameOnlyAfterAGame) {
    // The highlight is recognised by this colour alone, so it has to equal the one the ranking
    // gives to the focused row.
    const engine::Color focus = engine::Color::hex(0xFF8A5B);
    struct Case {
        const char* name;
        // Opened just before the ranking, because the highlight depends on where the player came
        // from: with the same last score, the title gives none and the score screen gives row 1.
        S from;
        int last;  // -1: no last score
        int highlighted;
    };
    for (const Case& c : {Case{"from the title", S::TITLE, 1, -1}, Case{"from the score screen", S::SCORE, 1, 1},
                          Case{"no last score", S::SCORE, -1, -1}}) {
        SCOPED_TRACE(c.name);
        ScoreManager::clearRankings();
        ScoreManager::clearLastScore();
        ranking({900, 800, 700, 600, 500}, c.last);
        open(c.from);
        open(S::RANKING);
        RankingScene* s = screen<RankingScene>();
        ASSERT_TRUE(s);
        // The ten rows exist whatever the number of scores; those without an entry are switched
        // off and not removed.
        ASSERT_EQ(s->RankingItems.size(), 10u);
        for (std::size_t k = 0; k < s->RankingItems.size(); ++k) {
            SCOPED_TRACE(k);
            RankingItem* row = s->RankingItems[k];
            EXPECT_EQ(row->gameObject()->activeSelf(), k < 5);
            if (k >= 5) continue;
            EXPECT_EQ(row->scoreDisplay->Score(), 900 - 100 * static_cast<int>(k));
            // Both sides are true or false, so the check fails for a missing highlight and also
            // for a second one. With -1 no row matches.
            EXPECT_EQ(row->scoreDisplay->ForcusColor == focus, static_cast<int>(k) == c.highlighted);
        }
    }
}

// --- the interstitial between the game clear screen and the next ---------------------------

namespace {

/// An interstitial that is ready, opens when shown unless told not to, and closes when the test says.
struct FakeInterstitial : engine::Component, Mirubo::Mediation::IInterstitialClient {
    bool opens = true;
    int loads = 0, shows = 0;
    CallBack pending;
    void AddLoader(const Mirubo::Mediation::LoadingActions&) override {}
    void RemoveLoader(const Mirubo::Mediation::LoadingActions&) override {}
    void LoadAd() override { ++loads; }
    bool IsLoaded() const override { return true; }
    void ShowInterstitial(CallBack callBack) override {
        ++shows;
        // Kept before the opening event is raised, so a listener reacting to that event finds the
        // callback already in place.
        pending = std::move(callBack);
        // Without this event the advertisement was asked for but did not appear, which is the case
        // the screen has to time out on.
        if (opens) OnAdOpening.invoke();
    }
    void close() {
        OnAdClosed.invoke();
        // Copied out and cleared before it is called, so the callback may show another
        // advertisement without having its new callback wiped.
        CallBack done = pending;
        pending.reset();
        done();
    }
};

struct WithInterstitial : Results {
    FakeInterstitial* ad = nullptr;
    WithInterstitial() {
        // The template is registered before any screen is opened, so the fake is there when the
        // clients are made. ad stays null until then.
        ctx.prefabs().add(MiruboMediation::CLIENTS_TEMPLATE, [this](engine::GameObject* parent) {
            auto* o = engine::GameObject::create("MiruboMediationClients", parent);
            ad = o->addComponent<FakeInterstitial>();
            return o;
        });
    }
    /// The game clear screen left with its next button (the advertisement opening when shown
    /// or not), then `seconds` more.
    void leaveGameClear(bool opens, float seconds) {
        open(S::GAMECLEAR);
        ASSERT_TRUE(ad);
        // Set between the opening of the screen and the press, because the choice is read at the
        // moment the advertisement is shown.
        ad->opens = opens;
        run(0.5f);
        press(screen<GameClearScene>()->buttonNext);
        run(seconds);
    }
};

}  // namespace

TEST_F(WithInterstitial, TheNextSceneWaitsForTheAdvertisementToClose) {
    // Three seconds after the press the screen is still there: once the advertisement has opened,
    // its closing decides and not the clock.
    leaveGameClear(true, 3.0f);
    EXPECT_EQ(ad->loads, 1) << "asked for when the screen was made";
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(active(), index(S::GAMECLEAR)) << "the advertisement is showing";
    ad->close();
    run(0.2f);
    // The fixture holds no scores, so the way on is the plain score screen.
    EXPECT_EQ(active(), index(S::SCORE));
    EXPECT_EQ(builds[index(S::SCORE)], 1);
}

TEST_F(WithInterstitial, AnAdvertisementThatDoesNotOpenLeavesWithoutItAndALateCloseLoadsNothingMore) {
    leaveGameClear(false, 0.5f);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(active(), index(S::GAMECLEAR)) << "given a moment to open";
    // The half second already waited counts too, so after this the time allowed for opening is
    // surely over.
    run(GameClearScene::AD_OPEN_WAIT);
    EXPECT_EQ(active(), index(S::SCORE));
    // The callback is still pending although the scene has changed; calling it now must not load
    // the score screen a second time.
    ad->close();
    run(0.5f);
    EXPECT_EQ(builds[index(S::SCORE)], 1) << "one load";
    EXPECT_EQ(active(), index(S::SCORE));
}
