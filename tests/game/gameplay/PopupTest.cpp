/*
 * Runs the score popup and the cheer banner frame by frame on a bare canvas and checks their
 * order, timing and reuse. Both work over many frames, so the tests record what happens, through
 * callbacks or by sampling the shown text, and judge it afterwards. One frame counts as 0.025 s.
 */
#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/GetScore.h"
#include "game/lang/GameStrings.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/scenes/SceneCommon.h"

using namespace gameplaytest;

namespace {
struct Popups : BoardFixture {
    engine::Canvas* canvas;
    Popups() {
        SceneCommon::mainCamera();
        canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
        GetScore::registerTemplate(ctx.prefabs());
    }
};
}  // namespace

TEST_F(Popups, TheScorePopupFliesCatsOneAfterAnotherAndGoesBackToItsPool) {
    std::vector<int> arrivals;
    // The callbacks capture frame by reference, so each arrival notes the frame that is running
    // when it is called.
    int frame = 0, ended = 0;
    std::vector<GetScore::GetCharaTargetSetting> targets{{{0, 0, 0}, [&] { arrivals.push_back(frame); }, false},
                                                         {{1, 0, 0}, [&] { arrivals.push_back(frame); }, true}};
    GetScore* p = GetScore::CreateAndShow({0, 1, 0}, 300, targets, canvas->gameObject(), [&] { ++ended; });
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    for (frame = 1; frame <= 80; ++frame) frames(1);
    ASSERT_EQ(arrivals.size(), 2u);
    // 0.35 s is 14 frames; the 0.03 s of slack allows one frame either way.
    EXPECT_NEAR((arrivals[1] - arrivals[0]) * 0.025f, GetScore::CHARA_SHOW_INTERVAL, 0.03f) << "0.35 s apart";
    EXPECT_GE(arrivals[0] * 0.025f, 0.8f - 0.03f) << "after the popup's own animation";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(GetScore::pooled(), 1u);
    GetScore* again = GetScore::CreateAndShow({0, 1, 0}, 100, {}, canvas->gameObject(), nullptr);
    EXPECT_EQ(again, p) << "reused from the pool";
    // 40 frames are 1 s, longer than the 0.8 s the animation is taken to last above.
    frames(40);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "without cats it returns at the end of its animation";
}

TEST_F(Popups, TheBannerCheersBigClearsInOrderAndTheBestScoreFirstAndOnce) {
    SpecialScoreCat* banner = SpecialScoreCat::create(canvas->gameObject());
    frames(1);
    banner->EraseLineAndRowTotal(2);
    EXPECT_TRUE(banner->Result.empty()) << "two lines are not cheered";
    banner->EraseLineAndRowTotal(3);
    banner->EraseLineAndRowTotal(7);
    // Asked for last yet expected first below, so the banner must put it ahead of the cheers
    // already waiting.
    banner->BestScore();
    std::vector<std::string> shown;
    for (int f = 0; f < 400; ++f) {
        frames(1);
        // Only a change of text is recorded, so a message shown over many frames counts once.
        if (banner->Txt->gameObject()->activeSelf() && (shown.empty() || shown.back() != banner->Txt->text))
            shown.push_back(banner->Txt->text);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], GameStrings::SPECIAL_SCORE_CAT::BEST_SCORE().load()) << "the best score goes first";
    EXPECT_NE(shown[1].find('3'), std::string::npos);
    EXPECT_NE(shown[2].find('7'), std::string::npos) << "seven lines use the cheer for six and show 7";
    EXPECT_NE(shown[2].find(GameStrings::SPECIAL_SCORE_CAT::ERASE_MSG().at(6)->load()), std::string::npos);
    EXPECT_FALSE(banner->IsPlaying);
    banner->BestScore();
    EXPECT_EQ(banner->CurrentBestScoreState, SpecialScoreCat::BestScoreState::Comleted) << "once a scene";
}
