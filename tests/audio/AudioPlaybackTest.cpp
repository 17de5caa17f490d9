/*
 * Follows playback from a source through the voice pool to a backend, in three settings. With a
 * silent system, frames alone move the clock, so positions and endings can be checked exactly.
 * With SDL's dummy driver, the device opens while sources already play, and loops must carry over
 * to it. With a recording backend, the test itself plays the part of the decoding thread: it
 * replaces the pool's backend, names the files still to come and hands their data over later.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <unistd.h>

#include "SoundFiles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;
namespace sf = soundfiles;

namespace {
struct PlaybackFixture : ::testing::Test {
    AudioSystem audio{true};
    Context ctx;
    fs::path root = fs::temp_directory_path() / ("catnap-play-" + std::to_string(::getpid()));
    std::shared_ptr<AudioClip> half, tenth;  // 0.5 s and 0.1 s
    AudioSource* source = nullptr;
    void SetUp() override {
        sf::write(root / "half.wav", sf::wav(8000, 1, 4000));
        sf::write(root / "tenth.wav", sf::wav(8000, 1, 800));
        audio.install(ctx);
        ctx.resources().addRoot(root);
        registerAudioResources(ctx.resources(), audio);
        half = ctx.resources().load<AudioClip>("half");
        tenth = ctx.resources().load<AudioClip>("tenth");
        source = GameObject::create(ctx, "speaker")->addComponent<AudioSource>();
        source->setClip(half);
    }
    void TearDown() override { fs::remove_all(root); }
    // 0.125 is exact in binary floating point, so repeated frames add up without rounding: four of
    // them are exactly the 0.5 s of the longer clip.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) ctx.frame(dt);
    }
};
using SilentPlayback = PlaybackFixture;
}  // namespace

TEST_F(SilentPlayback, PlaysForTheClipsLengthThenStops) {
    ASSERT_TRUE(audio.silent());
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    frames(2);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s have passed";
    // A finished source goes back to position 0 instead of staying at the clip's end.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio.playingVoiceCount(), 0u);
}

TEST_F(SilentPlayback, LoopPauseStopAndOneShots) {
    source->setLoop(true);
    source->play();
    frames(5);
    EXPECT_TRUE(source->isPlaying()) << "looping past the end";
    // Five frames are 0.625 s; the position wraps at 0.5 s and leaves 0.125.
    EXPECT_FLOAT_EQ(source->time(), 0.125f);

    source->pause();
    EXPECT_FALSE(source->isPlaying());
    frames(2);
    source->unPause();
    EXPECT_FLOAT_EQ(source->time(), 0.125f) << "paused time stands still";

    source->setLoop(false);
    // The voice resumed at 0.125 s, so three frames of 0.125 s bring it to exactly 0.5 s, where it
    // now ends.
    frames(3);
    EXPECT_FALSE(source->isPlaying()) << "looping turned off lets the pass finish";

    source->playOneShot(tenth, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), half) << "a one-shot leaves the clip";
    source->play();
    EXPECT_EQ(audio.playingVoiceCount(), 2u) << "one-shots sound on top";
    // One frame of 0.125 s outlasts the 0.1 s one-shot but not the 0.5 s clip started beside it.
    frames(1);
    EXPECT_EQ(audio.playingVoiceCount(), 1u) << "the 0.1 s one-shot is over";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.playingVoiceCount(), 0u);
}

TEST_F(SilentPlayback, StopsWhenItsObjectIsDisabledOrDestroyed) {
    source->play();
    source->gameObject()->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Stopping happens when the object is disabled, so a voice begun while it is already inactive
    // would miss that moment; play therefore does nothing here.
    source->play();
    EXPECT_FALSE(source->isPlaying()) << "nothing would stop it again";
    source->gameObject()->setActive(true);
    source->play();
    source->playOneShot(tenth);
    EXPECT_EQ(audio.playingVoiceCount(), 2u);
    source->gameObject()->destroy();
    // 0.01 s is too short for either clip to run out, so a count of zero can only come from the
    // object's destruction.
    ctx.frame(0.01f);
    EXPECT_EQ(audio.playingVoiceCount(), 0u);
}

TEST_F(SilentPlayback, FollowsUnscaledTimeAndHoldsInTheBackground) {
    ctx.time().setTimeScale(0);
    source->play();
    frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.125f) << "sound does not slow with the game";
    // Pausing the whole system freezes the position without stopping the voice: the frame between
    // the two calls adds nothing to the 0.125 s.
    audio.setPaused(true);
    frames(1);
    audio.setPaused(false);
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
}

// With a sound device SDL_mixer does the playing; SDL's dummy driver stands in for one.
// The device is looked for in the background; until it is open the game plays silently.
TEST(MixerPlayback, PlaysThroughSdlMixerOrFallsBackToSilence) {
    const fs::path file = fs::temp_directory_path() / ("catnap-mixer-" + std::to_string(::getpid()) + ".wav");
    sf::write(file, sf::wav(8000, 1, 8000));
    {
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        LogCapture log;
        AudioSystem none(false);
        // openDevice starts the search and finishOpening completes it, so the result may be
        // checked only after both calls.
        none.openDevice();
        none.finishOpening();
        EXPECT_TRUE(none.silent());
        EXPECT_FALSE(log.lines(LogLevel::Warning).empty()) << "falling back is reported";
    }
    {
        LogCapture log;
        EXPECT_EQ(openMixerBackend(8, {"libno-such-mixer.so.0"}), nullptr) << "no mixer library: silence";
        const auto warnings = log.lines(LogLevel::Warning);
        // Exactly one warning is expected, and it has to name the library that was tried.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("libno-such-mixer.so.0"), std::string::npos) << warnings[0];
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioSystem audio(false, 8);
        EXPECT_TRUE(audio.silent()) << "silent until the device is open";
        Context ctx;
        audio.install(ctx);
        auto clip = std::make_shared<AudioClip>(file, *AudioFileInfo::probe(file), audio.pool());
        // Loaded while the system is still silent, so the device's arrival has to replace this
        // data with a version decoded for it.
        ASSERT_TRUE(clip->loadAudioData());
        auto* music = GameObject::create(ctx, "music")->addComponent<AudioSource>();
        music->setClip(clip);
        music->setLoop(true);
        music->play();
        auto* early = GameObject::create(ctx, "early")->addComponent<AudioSource>();
        early->setClip(clip);
        early->play();
        audio.openDevice();
        audio.finishOpening();
        if (audio.silent()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        // The clip lasts 1 s, so after this short frame the early one-shot cannot have ended by
        // reaching its end; it was dropped when the device took over.
        ctx.frame(0.01f);
        EXPECT_TRUE(music->isPlaying()) << "a loop started before the device goes on, on the device";
        EXPECT_FALSE(early->isPlaying()) << "a one-shot from before the device is not heard";
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << "decoded for the device as it opened";

        auto* s = GameObject::create(ctx, "speaker")->addComponent<AudioSource>();
        s->setClip(clip);
        s->setVolume(0.5f);
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.5f);
        s->stop();
        EXPECT_FALSE(s->isPlaying());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    fs::remove(file);
}

namespace {
/// A device that records what it is asked to play.
struct RecordingBackend : AudioBackend {
    // Borrowed from the test, not owned. It has to stay alive for as long as start may be called.
    std::vector<std::string>* started;
    explicit RecordingBackend(std::vector<std::string>* s) : started(s) {}
    struct Data : AudioClipData {
        std::string name;
    };
    bool silent() const override { return false; }
    // Reads nothing from disk and keeps the file's stem as the name, "half" for half.wav. A
    // recorded name thus shows whether the sound was decoded here or handed in by the test.
    std::unique_ptr<AudioClipData> load(const fs::path& file) override {
        auto d = std::make_unique<Data>();
        d->name = file.stem().string();
        return d;
    }
    // The cast holds because the tests give this backend no other data than its own Data type.
    bool start(int, AudioClipData& data, bool, float) override {
        started->push_back(static_cast<Data&>(data).name);
        return true;
    }
    void stop(int) override {}
    void setPaused(int, bool) override {}
    void setVolume(int, float) override {}
    void setLoop(int, bool, float) override {}
    // No voice ends from the device's side, so what stops in the test was stopped by the source or
    // the pool.
    bool playing(int) const override { return true; }
};
}  // namespace

// The device takes over once the music is decoded; clips still being decoded for it wait:
// a one-shot of one is not heard (and does not decode on the frame), a loop decodes at once,
// and each takes its sound when it comes.
TEST_F(SilentPlayback, ClipsStillDecodingForTheDeviceWaitForTheirSound) {
    source->setLoop(true);
    source->play();
    auto pool = audio.pool();
    // Only looping voices are listed, since they are the ones that carry on after the switch and
    // need their data at that moment.
    EXPECT_EQ(pool->loopingClipFiles(), std::vector<fs::path>{root / "half.wav"}) << "decoded first";
    std::vector<std::string> started;
    auto device = std::make_unique<RecordingBackend>(&started);
    std::map<fs::path, std::unique_ptr<AudioClipData>> decoded;
    // Must come before the device is moved into the pool, which leaves this pointer empty.
    decoded[root / "half.wav"] = device->load(root / "half.wav");
    // Three things change hands together: the new backend, the data already decoded for it and the
    // files whose data is still to come. The half clip gets its sound at once and its loop is
    // restarted on the device; the tenth clip goes to Loading.
    pool->replaceBackend(std::move(device), std::move(decoded), {root / "tenth.wav"});
    EXPECT_EQ(started, std::vector<std::string>{"half"}) << "the music goes on on the device";
    EXPECT_EQ(tenth->loadState(), AudioDataLoadState::Loading);

    auto* effect = GameObject::create(ctx, "effect")->addComponent<AudioSource>();
    effect->setClip(tenth);
    effect->play();
    EXPECT_FALSE(effect->isPlaying()) << "not decoded yet: not heard";
    EXPECT_EQ(tenth->loadState(), AudioDataLoadState::Loading) << "and not decoded by the frame";

    std::map<fs::path, std::unique_ptr<AudioClipData>> later;
    later[root / "tenth.wav"] = std::make_unique<RecordingBackend::Data>();
    // A name that load would never produce for this file, so the check after play can tell the
    // adopted data from a fresh decode.
    static_cast<RecordingBackend::Data&>(*later[root / "tenth.wav"]).name = "tenth from the thread";
    pool->adoptDecoded(std::move(later));
    EXPECT_EQ(tenth->loadState(), AudioDataLoadState::Loaded);
    effect->play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(started.back(), "tenth from the thread");

    // A loop of a clip still coming decodes at once; the copy that comes later is spare.
    pool->replaceBackend(std::make_unique<RecordingBackend>(&started), {}, {root / "tenth.wav"});
    effect->setLoop(true);
    // A refused one-shot is lost, but a refused loop would leave its music missing for good, so
    // here decoding on the spot is accepted. The recorded "tenth" is the stem set by load.
    effect->play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(started.back(), "tenth");
    std::map<fs::path, std::unique_ptr<AudioClipData>> spare;
    spare[root / "tenth.wav"] = std::make_unique<RecordingBackend::Data>();
    pool->adoptDecoded(std::move(spare));
    // A voice that is already running would not show which data the clip holds; starting it anew
    // records the name again.
    effect->stop();
    effect->play();
    EXPECT_EQ(started.back(), "tenth") << "the clip kept the sound it decoded itself";
}
