/*
 * Flies cats to a chip, or has them enter on the spot, and counts how often the landing callback
 * runs. Each test steps the engine through the fixture's fixed 25 ms frames, so a flight's length
 * can be checked by counting frames. An ordinary cat ends inactive in the manager's CharaObjs and
 * is taken from there for the next flight, while a new cat's object is gone after landing. The
 * last test covers a manager that is duplicated, destroyed mid-flight and then replaced.
 */
#include "CharaFixture.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/RecordingGameSound.h"
#include "game/chara/CharaGoToChip.h"

using namespace chara_test;

namespace {

struct Flights : CharaFixture {
    engine::tween::TweenManager tweens{ctx};
    // The cast to a reference throws std::bad_cast if the context's game sound is not the
    // recording one, so a wrong setup fails before any test body runs.
    RecordingGameSound& sound = dynamic_cast<RecordingGameSound&>(IGameSound::get(ctx));
    CharaGoToChip* manager = CharaGoToChip::create();

    Flights() { frames(1); }
    // Inactive cats count by default, because a landed ordinary cat is switched off and an
    // active-only search would miss it.
    std::vector<CharaGoToChipObject*> cats(bool includeInactive = true) const {
        return manager->gameObject()->getComponentsInChildren<CharaGoToChipObject>(includeInactive);
    }
    bool heard(const std::string& name) const {
        const auto& se = sound.lastSE();
        return std::find(se.begin(), se.end(), name) != se.end();
    }
};

}  // namespace

TEST_F(Flights, AnOrdinaryCatFliesLandsExactlyGoesInAndWaitsOnTheStack) {
    const engine::Vec3 from{0, 2, 0}, to{1.13f, -0.71f, 0};
    int landed = 0, landedAt = -1, frame = 0;
    // The callback reads frame by reference, so landedAt holds the loop pass in which the cat
    // landed; -1 would mean it never did.
    CharaGoToChip::GoToChipAndInCat(from, to, [&] { ++landed, landedAt = frame; });
    ASSERT_EQ(cats().size(), 1u);
    CharaGoToChipObject* cat = cats()[0];
    EXPECT_EQ(cat->transform().position(), from);
    EXPECT_TRUE(heard("FIREWORKS_Rocket_Explode_Sparkle_mono") || heard("FIREWORKS_Rocket_Launch_Long_RR5_mono"));
    engine::Vec3 midway{};
    for (frame = 1; frame <= 60 && !landed; ++frame) {
        frames(1);
        // Samples the position at half the flight time. The straight line's middle is x = 1.13 / 2
        // = 0.565, and the bounds 0.2 to 0.9 leave room for a path that is not linear in time.
        if (frame == static_cast<int>(cat->Speed / kFrame / 2)) midway = cat->transform().position();
    }
    EXPECT_GT(midway.x, 0.2f) << "on its way";
    EXPECT_LT(midway.x, 0.9f);
    ASSERT_EQ(landed, 1);
    EXPECT_GE(landedAt * kFrame, cat->Speed) << "after the flight, once it is inside";
    EXPECT_EQ(cat->transform().position(), to) << "exactly on the chip";
    EXPECT_TRUE(heard(GameSoundsNames::SE::CHARA_IN_BLOCK));
    EXPECT_FALSE(cat->gameObject()->activeSelf());
    EXPECT_EQ(manager->CharaObjs.size(), 1u);
    frames(40);
    EXPECT_EQ(landed, 1) << "once";

    CharaGoToChip::GoToChipAndInCat(to, from, [&] { ++landed; });
    EXPECT_EQ(cats().size(), 1u) << "the landed cat flies again";
    EXPECT_TRUE(cat->gameObject()->activeSelf());
    EXPECT_TRUE(manager->CharaObjs.empty());
    frames(60);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(cat->transform().position(), from);
}

TEST_F(Flights, ANewCatFliesWithItsGlowAndGoesWhenItLands) {
    int landed = 0;
    CharaGoToChip::GoToChipAndInNewCat({0, 0, 0}, {1, 1, 0}, [&] { ++landed; });
    ASSERT_EQ(cats().size(), 1u);
    engine::GameObject* cat = cats()[0]->gameObject();
    EXPECT_TRUE(cat->findChild("Glow"));
    EXPECT_TRUE(cat->findChild("Sparkles"));
    frames(60);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(cats().empty()) << "a new cat's copy is not kept";
    EXPECT_TRUE(manager->CharaObjs.empty());
}

TEST_F(Flights, EnteringOnTheSpotCallsBackWithoutMoving) {
    int landed = 0;
    CharaGoToChip::InCat({0.5f, 0.5f, 0}, [&] { ++landed; });
    CharaGoToChip::InNewCat({-0.5f, 0.5f, 0}, [&] { ++landed; });
    ASSERT_EQ(cats(false).size(), 2u);
    for (auto* c : cats(false)) EXPECT_FALSE(c->isFlying());
    frames(20);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(cats().size(), 1u) << "the ordinary one waits on the stack";
}

TEST_F(Flights, WithoutAManagerTheChipIsToldAtOnceAndANewSceneIsFoundAgain) {
    engine::Ref<CharaGoToChip> second(CharaGoToChip::create());
    frames(1);
    EXPECT_EQ(CharaGoToChip::get(), manager) << "a second manager removes itself";
    EXPECT_FALSE(second) << "destroyed at the end of its first frame";

    int landed = 0;
    CharaGoToChip::GoToChipAndInCat({0, 0, 0}, {1, 0, 0}, [&] { ++landed; });
    engine::destroy(manager->gameObject());  // the scene ends mid-flight
    frames(2);
    EXPECT_EQ(landed, 0) << "the cat went with its scene";
    EXPECT_EQ(CharaGoToChip::get(), nullptr);
    CharaGoToChip::GoToChipAndInNewCat({0, 0, 0}, {1, 0, 0}, [&] { ++landed; });
    CharaGoToChip::InCat({0, 0, 0}, [&] { ++landed; });
    // No frame runs between the two calls and this check, so both callbacks must have run inside
    // the calls.
    EXPECT_EQ(landed, 2) << "no manager: at once";

    CharaGoToChip* next = CharaGoToChip::create();
    CharaGoToChip::Instance.reset();  // as a class-wide reference reads after a scene change
    EXPECT_EQ(CharaGoToChip::get(), next) << "looked up in the scene";
}
