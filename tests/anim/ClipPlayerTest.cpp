/*
 * Plays two short clips through ClipPlayer and checks when entries start, complete and end, and
 * what they leave on the transform. The fixture supplies the object, the journal and the frame
 * stepping. Tests set or queue entries, advance time in small or huge frames, then read track
 * times, journal and transform. A result must not depend on how the time is cut into frames.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::anim;
using animtest::grow;
using animtest::Journal;

namespace {

struct Clips : animtest::AnimFixture {
    std::shared_ptr<ClipLibrary> library = [] {
        auto l = std::make_shared<ClipLibrary>();
        l->add("Title", 2.0f, grow(1.0f))  // the tweens end early: the clip still lasts 2 s
            .add("Loop", 1.0f, [](tween::Sequence& s, GameObject& o) {
                // Linear from 0 to 90 degrees in 1 s, so the angle gives away the time within the
                // loop: 0.6 s is 54 degrees.
                s.append(tween::localRotate(o.transform(), 90, 1.0f).from(0.0f).setEase(tween::Ease::Linear));
            });
        return l;
    }();
    // Declared after library because members are initialised in declaration order and this one
    // passes the library on.
    ClipPlayer* player = obj->addComponent<ClipPlayer>(library);

    /// Notes the start, each completion and the end of an entry.
    void watch(const std::shared_ptr<TrackEntry>& e) {
        ASSERT_TRUE(e);
        e->onStart = [this](TrackEntry& t) { j.push_back(t.name() + " start"); };
        e->onComplete = [this](TrackEntry& t) { j.push_back(t.name() + " complete"); };
        e->onEnd = [this](TrackEntry& t) { j.push_back(t.name() + " end"); };
    }
};

}  // namespace

TEST_F(Clips, AQueuedClipStartsAfterItsDelayWithTheFramesLeftOverTime) {
    struct Case {
        float delay;
        float loopStart;  // seconds after "Title" started
    };
    // A positive delay counts from Title's start, zero means Title's end at 2 s, and a negative
    // one counts back from that end: 2 - 0.5 = 1.5 s.
    const Case cases[] = {{3.0f, 3.0f}, {0.0f, 2.0f}, {-0.5f, 1.5f}};
    for (auto& c : cases)
        for (float dt : {0.2f, 3.6f}) {
            player->clearTracks();
            auto title = player->setAnimation(0, "Title", false);
            auto loop = player->addAnimation(0, "Loop", true, c.delay);
            EXPECT_EQ(player->queued(0), 1u);
            run(3.6f, dt);
            EXPECT_EQ(player->current(0), loop) << c.delay << " in frames of " << dt;
            EXPECT_NEAR(loop->trackTime(), 3.6f - c.loopStart, 1e-4f) << c.delay << " in frames of " << dt;
            EXPECT_TRUE(title->hasEnded());
            // The loop wraps every second: with no delay it has run 1.6 s, so it shows 0.6 of a
            // turn, 54 degrees.
            EXPECT_NEAR(obj->transform().localRotation(), 90 * std::fmod(3.6f - c.loopStart, 1.0f), 1e-2f);
        }
}

TEST_F(Clips, EntriesReportStartCompleteAndEndInOrderEvenInOneBigFrame) {
    auto title = player->setAnimation(0, "Title", false);
    watch(title);
    watch(player->addAnimation(0, "Loop", true, 3.0f));
    EXPECT_EQ(obj->transform().localScale(), Vec3(0, 0, 0)) << "the first frame shows at once";
    j.clear();  // Title's start came before watch() could see it
    frames(1, 5.5f);
    // Title completes at 2 s but ends only when Loop takes over at 3 s. Loop then gets the
    // remaining 2.5 s, which holds two full passes.
    EXPECT_EQ(j, (Journal{"Title complete", "Title end", "Loop start", "Loop complete", "Loop complete"}));
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1)) << "the finished clip holds its last frame";

    // setAnimation drops the queue and ends the current entry; clearTrack ends it too.
    j.clear();
    watch(player->setAnimation(0, "Title", false));
    watch(player->addAnimation(0, "Loop", false));
    watch(player->setAnimation(0, "Title", true));
    EXPECT_EQ(player->queued(0), 0u);
    player->clearTrack(0);
    frames(10);
    // Loop was still playing from above, so the first setAnimation ends it. The second ends the
    // first Title, and clearTrack ends the last one.
    EXPECT_EQ(j, (Journal{"Loop end", "Title end", "Title end"})) << "the dropped Loop never started nor ended";
    EXPECT_FALSE(player->current(0));
}

TEST_F(Clips, TimeScalesDelaysOnAnEmptyTrackAndListenersThatSetTheNextClip) {
    player->setTimeScale(2);
    // The track is empty, so the delay runs from now, and at scale 2 a 0.1 s frame uses up 0.2 s
    // of it.
    auto loop = player->addAnimation(1, "Loop", true, 0.5f);
    frames(2);
    EXPECT_FLOAT_EQ(loop->trackTime(), 0) << "still waiting: 0.4 s of its 0.5 s";
    frames(3);
    // Five frames make 1.0 scaled seconds, less the 0.5 s wait.
    EXPECT_NEAR(loop->trackTime(), 0.5f, 1e-5f);
    // The entry's scale multiplies the player's: 5 x 0.1 x 2 x 0.5 adds 0.5 s.
    loop->timeScale = 0.5f;
    frames(5);
    EXPECT_NEAR(loop->trackTime(), 1.0f, 1e-5f);

    auto title = player->setAnimation(0, "Title", false);
    // The listener replaces the current entry while the player is still advancing it. Twelve
    // frames give 2.4 scaled seconds, enough to pass Title's end at 2 s.
    title->onComplete = [this](TrackEntry&) { player->setAnimation(0, "Loop", false); };
    frames(12);
    ASSERT_TRUE(player->current(0));
    EXPECT_EQ(player->current(0)->name(), "Loop");
    EXPECT_TRUE(title->hasEnded());

    LogCapture log;
    EXPECT_FALSE(player->setAnimation(0, "Nope", false));
    EXPECT_TRUE(log.contains("Nope", LogLevel::Error));
    EXPECT_EQ(player->current(0)->name(), "Loop") << "an unknown clip changes nothing";
}
