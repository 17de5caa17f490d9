/*
 * Runs the sound manager against generated clips on a silent backend and checks switches, fades,
 * effect queueing and advertisement muting. Time moves only through explicit frames, so clip ends
 * and fades fall on known steps. Calls to the static functions reach the manager of the current
 * context, while the checks read its sources, queue and mixer directly. Settings go through a
 * file, which lets a test prepare stored values before a run and read them back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../audio/SoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/audio/IGameSound.h"
#include "game/audio/SoundManager.h"

namespace fs = std::filesystem;
namespace sf = soundfiles;

namespace {

/// A run of the game's sound on the silent backend: effects of 0.5 s ("a" .. "e"), a
/// music track of 4 s and the game's own mixer; the settings live in a file so a second
/// run reads what the first stored.
struct SoundRun {
    // Declared before the context so that it is destroyed after it and outlives the audio sources
    // in the scene.
    engine::AudioSystem audio{true};
    engine::Context ctx;
    explicit SoundRun(const fs::path& root, int seSources = -1) {
        // The static calls such as PlaySE take no context and work on the current one.
        ctx.makeCurrent();
        audio.install(ctx);
        ctx.resources().addRoot(root);
        engine::registerAudioResources(ctx.resources(), audio);
        // The settings must be in place before the manager first comes up, because it takes its
        // switches from them.
        ctx.setSettings(std::make_unique<engine::Settings>(root / "settings.json"));
        // With the default of -1 no template is registered and the manager has no effect sources;
        // the test for broken content relies on that.
        if (seSources >= 0)
            ctx.prefabs().add(SoundManager::TEMPLATE, [this, seSources](engine::GameObject* parent) {
                auto* o = engine::GameObject::create(ctx, "SoundManager", parent);
                // One source is for music and the rest for effects, so 3 makes four. They are
                // added before the manager so that it finds them on its object.
                for (int i = 0; i < 1 + seSources; ++i) o->addComponent<engine::AudioSource>();
                o->addComponent<SoundManager>(ctx.resources().load<engine::AudioMixer>(SoundManager::MIXER));
                return o;
            });
    }
    ~SoundRun() { audio.uninstall(ctx); }
    SoundManager& m() { return SoundManager::instance(ctx); }
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) ctx.frame(dt);
    }
    // Group 0 is the music group, where 0 dB is full volume and -80 dB is off.
    float bgmDb() { return m().MixerGroup[0]->volumeDb(); }
    // Gives one entry per effect source, in source order, with an empty string for an idle one, so
    // a comparison also shows which source plays what.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (auto* s : m().SeSources) out.push_back(s->isPlaying() ? s->clip()->name() : "");
        return out;
    }
};

struct SoundManagerTest : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path root = fs::temp_directory_path() / ("catnap-sound-" + std::to_string(::getpid()));
    void SetUp() override {
        // 4000 frames at 8000 Hz last 0.5 s. By the same sum the rain lasts 1 s and the stereo
        // music, with 32000 frames per channel, 4 s.
        for (const char* n : {"a", "b", "c", "d", "e"}) sf::write(root / "Sounds/SE" / (std::string(n) + ".wav"), sf::wav(8000, 1, 4000));
        sf::write(root / "Sounds/SE/rain.wav", sf::wav(8000, 1, 8000));
        sf::write(root / "Sounds/BGM/game_bgm.wav", sf::wav(8000, 2, 32000));
        fs::copy_file(fs::path(ASSETS_DIR) / "Sounds/SoundMixer.json", root / "Sounds/SoundMixer.json");
    }
    void TearDown() override { fs::remove_all(root); }
    // Opens the file afresh, so it sees what was written and not what a run holds in memory; -99
    // tells a missing key from a stored 0 or 1.
    int stored(const char* key) { return engine::Settings(root / "settings.json").getInt(key, -99); }
};

}  // namespace

TEST_F(SoundManagerTest, StoredSwitchesReadAsOnOnlyWhenOne) {
    // An empty optional leaves the key unwritten, which reads as on. Of the stored values only 1
    // means on: 2 and -1 read as off, like 0.
    struct Case {
        std::optional<int> bgm, se;
        bool bgmOn, seOn;
    } cases[] = {{{}, {}, true, true}, {1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {2, -1, false, false}};
    for (const Case& c : cases) {
        fs::remove(root / "settings.json");
        {
            // The inner scope closes these settings before the run opens the same file.
            engine::Settings s(root / "settings.json");
            if (c.bgm) s.setInt(SoundManager::BGM_PRFX_PP, *c.bgm);
            if (c.se) s.setInt(SoundManager::SE_PRFX_PP, *c.se);
        }
        SoundRun run(root);
        EXPECT_EQ(run.m().IsEnableBgm, c.bgmOn);
        EXPECT_EQ(run.m().IsEnableSe, c.seOn);
        // Snapshot 0 follows the music switch alone; turning only the effects off leaves it at
        // `all`.
        EXPECT_EQ(run.m().CurrentSnapshots[0], c.bgmOn ? SnapShotState::all : SnapShotState::bgm_off);
        EXPECT_FLOAT_EQ(run.bgmDb(), c.bgmOn ? 0 : -80) << "the start snapshot applies at once";
        // The clips "a" to "e" and the rain.
        EXPECT_EQ(run.m().Clips[SoundsClipState::SE].Count(), 6);
    }
}

TEST_F(SoundManagerTest, MusicFadesOutAndInWhileTheTrackRuns) {
    SoundRun run(root);
    IGameSound& sound = IGameSound::get(run.ctx);
    EXPECT_EQ(&sound, &run.m().sound()) << "the manager is the app's sound service";
    sound.PlayBGM("game_bgm", true);
    // Half a second of play gives the track a time other than zero, so a restart would show.
    run.frames(4);
    const float t0 = run.m().BgmSource->time();
    sound.PlayBGM("game_bgm", false);
    EXPECT_FLOAT_EQ(run.m().BgmSource->time(), t0) << "the track on is not restarted";
    EXPECT_TRUE(run.m().BgmSource->loop()) << "nor changed";

    // The menu's sound button: both switches to the opposite of the music.
    const bool to = !sound.IsEnableBGM();
    // The fade lasts 1.5 s and is linear in decibels: after six frames of 0.125 s it is halfway
    // between 0 and -80, after twelve it is done.
    sound.BGMActve(to);
    sound.SEActive(to);
    run.frames(6);  // 0.75 s
    EXPECT_NEAR(run.bgmDb(), -40, 1);
    run.frames(6);
    EXPECT_FLOAT_EQ(run.bgmDb(), -80);
    EXPECT_TRUE(run.m().BgmSource->isPlaying());
    EXPECT_NEAR(run.m().BgmSource->time(), t0 + 1.5f, 1e-3) << "the track keeps running, unheard";
    EXPECT_EQ(stored(SoundManager::BGM_PRFX_PP), 0);
    EXPECT_EQ(stored(SoundManager::SE_PRFX_PP), 0);

    sound.BGMActve(true);
    run.frames(6);
    EXPECT_NEAR(run.bgmDb(), -40, 1) << "fading back in";
    // About 0.5 + 2.25 s is still short of the track's 4 s, so the time has not wrapped and can be
    // compared directly.
    EXPECT_NEAR(run.m().BgmSource->time(), t0 + 2.25f, 1e-3) << "not restarted";
    run.frames(6);
    EXPECT_FLOAT_EQ(run.bgmDb(), 0);
}

TEST_F(SoundManagerTest, MusicOffAtLaunchThenOnPlaysTheDefaultLooping) {
    // The temporary is gone at the end of the statement, so the value is stored before the run
    // starts.
    engine::Settings(root / "settings.json").setInt(SoundManager::BGM_PRFX_PP, 0);
    SoundRun run(root);
    // Asked for while music is off, a track is neither started nor remembered, so the current name
    // stays empty.
    SoundManager::PlayBGM("game_bgm", true);
    EXPECT_FALSE(run.m().BgmSource->isPlaying());
    EXPECT_EQ(run.m().CurrentBgm, "");
    SoundManager::PlayBGM("no_such_track", true);
    // Nothing is remembered at this point, so switching on has to choose a track itself, and it
    // must loop.
    SoundManager::BGMActve(true);
    EXPECT_EQ(run.m().CurrentBgm, "game_bgm");
    EXPECT_TRUE(run.m().BgmSource->loop());
    run.frames(40);  // 5 s: past the 4 s track
    EXPECT_TRUE(run.m().BgmSource->isPlaying());
    EXPECT_EQ(stored(SoundManager::BGM_PRFX_PP), 1);
}

TEST_F(SoundManagerTest, EffectsWaitForAFreeSourceInOrder) {
    SoundRun run(root, 3);
    for (const char* n : {"a", "b", "c", "d", "e"}) SoundManager::PlaySE(n);
    EXPECT_EQ(run.m().SeQueue.size(), 5u) << "nothing starts before the manager's update";
    run.frames(1);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(run.m().SeQueue.size(), 2u);
    // Four frames play the 0.5 s clips to their end; the extra frame lets the manager's update see
    // the free sources and hand them the two waiting effects.
    run.frames(4);  // 0.5 s: the first three end
    run.frames(1);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"d", "e", ""}));

    // Unknown names queue nothing; a flood keeps the newest 32.
    SoundManager::PlaySE("no_such_sound");
    run.frames(1);
    // No frame runs during the flood, so nothing leaves the queue by being played. The last
    // request has i = 39, which is odd and therefore "a".
    for (int i = 0; i < 40; ++i) SoundManager::PlaySE(i % 2 ? "a" : "b");
    EXPECT_EQ(run.m().SeQueue.size(), SoundManager::MAX_QUEUED_SE);
    EXPECT_EQ(run.m().SeQueue.back()->name(), "a");
}

TEST_F(SoundManagerTest, EffectsOffDropsTheQueueAndStopsTheLoop) {
    SoundRun run(root, 2);
    // A loop takes a free source at once, while single effects wait for the update. So the rain
    // holds the first source, "a" gets the second and "b" is still queued when the effects go off.
    SoundManager::PlayLoopSe("rain");
    SoundManager::PlaySE("a");
    SoundManager::PlaySE("b");
    run.frames(1);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"rain", "a"}));
    SoundManager::SEActive(false);
    // Checked without running a frame: switching off empties the queue and stops the sources
    // within the call.
    EXPECT_TRUE(run.m().SeQueue.empty());
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(run.m().Clips[SoundsClipState::SE].GetSouce("rain")->loadState(), engine::AudioDataLoadState::Unloaded);
    // While the effects are off, requests are dropped and not kept for later, both single ones and
    // loops.
    SoundManager::PlaySE("a");
    SoundManager::PlayLoopSe("rain");
    run.frames(1);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(run.m().pendingLoops().empty());
    EXPECT_TRUE(run.m().IsEnableBgm) << "the music switch is its own";
}

TEST_F(SoundManagerTest, ALoopWaitsForABusySourceAndStopSeSparesTheOtherCopy) {
    SoundRun run(root, 2);
    SoundManager::PlaySE("a");
    SoundManager::PlaySE("a");
    run.frames(1);
    SoundManager::PlayLoopSe("rain");
    EXPECT_EQ(run.m().pendingLoops().size(), 1u) << "every source is busy: the rain waits";

    // Stops one source with this clip, the first. The clip data must stay loaded because the
    // second source is still playing it.
    SoundManager::StopSe("a");
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"", "a"})) << "the second source with the clip plays on";
    EXPECT_EQ(run.m().Clips[SoundsClipState::SE].GetSouce("a")->loadState(), engine::AudioDataLoadState::Loaded);
    run.frames(1);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"rain", "a"})) << "the rain took the free source";
    // Eight frames make 1 s: the other copy of "a" has ended, and the rain, itself 1 s long, is
    // still on only because it loops.
    run.frames(8);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"rain", ""})) << "and loops past its second";
    SoundManager::StopSe("rain");
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"", ""}));

    // A stop before a free source comes takes back the waiting loop.
    SoundManager::PlaySE("a");
    SoundManager::PlaySE("b");
    run.frames(1);
    SoundManager::PlayLoopSe("rain");
    SoundManager::StopSe("rain");
    // 0.625 s is enough for both effects to end and free their sources; a rain still waiting would
    // start here.
    run.frames(5);
    EXPECT_EQ(run.effects(), (std::vector<std::string>{"", ""}));
}

TEST_F(SoundManagerTest, AnAdvertisementMutesAndRestoresWhatThePlayerChose) {
    // The start comes from a rewarded video and the close from an interstitial, so both kinds of
    // advertisement have to share one muted state.
    enum Step { START, CLOSE, MUSIC_OFF };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool bgm, se;  // after the steps
        // Two starts must not save the muted state as the player's choice, or the single close
        // would restore silence. Music turned off during the advertisement must stay off after the
        // close, while the effects return.
        int storedBgm;
    } cases[] = {
        {"start, close", {START, CLOSE}, true, true, 1},
        {"two starts, one close", {START, START, CLOSE}, true, true, 1},
        {"a close with no start", {CLOSE}, true, true, 1},
        {"the player turns music off during it", {START, MUSIC_OFF, CLOSE}, false, true, 0},
    };
    for (const Case& c : cases) {
        fs::remove(root / "settings.json");
        SoundRun run(root);
        SoundManager& m = run.m();
        SoundManager::PlayBGM("game_bgm", true);
        for (Step s : c.steps) {
            if (s == START) m.OnRewardBasedVideoStarted();
            if (s == CLOSE) m.OnInterstitialClosed();
            if (s == MUSIC_OFF) SoundManager::BGMActve(false);
            if (s == START) {
                EXPECT_FALSE(m.IsEnableBgm) << c.name;
                EXPECT_FALSE(m.IsEnableSe) << c.name;
                SoundManager::PlaySE("a");
                EXPECT_TRUE(m.SeQueue.empty()) << c.name;
            }
        }
        EXPECT_EQ(m.IsEnableBgm, c.bgm) << c.name;
        EXPECT_EQ(m.IsEnableSe, c.se) << c.name;
        // The default of 1 covers a key that was never written, which counts as on.
        EXPECT_EQ(engine::Settings(root / "settings.json").getInt(SoundManager::BGM_PRFX_PP, 1), c.storedBgm) << c.name;
        EXPECT_EQ(engine::Settings(root / "settings.json").getInt(SoundManager::SE_PRFX_PP, 1), 1) << c.name;
        EXPECT_EQ(m.CurrentBgm, "game_bgm") << c.name;
    }
}

TEST_F(SoundManagerTest, BrokenContentIsLoggedAndTheSwitchesStillPersist) {
    // One file that does not decode and a missing mixer: both must be survived, with the six good
    // clips still listed.
    std::ofstream(root / "Sounds/SE/broken.wav") << "not a sound";
    fs::remove(root / "Sounds/SoundMixer.json");
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes away.
    const int sink = engine::Log::addSink([&](engine::LogLevel level, const std::string& m) {
        if (level >= engine::LogLevel::Warning) errors.push_back(m);
    });
    {
        SoundRun run(root);
        EXPECT_EQ(run.m().Clips[SoundsClipState::SE].Count(), 6) << "the broken clip is left out";
        SoundManager::PlayBGM("game_bgm", true);
        for (int i = 0; i < 3; ++i) SoundManager::PlaySE("a");
        // Without a mixer there is no fade to run, but both switches must still be written as 0.
        SoundManager::DisableAllSounds();
    }
    engine::Log::removeSink(sink);
    EXPECT_EQ(stored(SoundManager::BGM_PRFX_PP), 0);
    EXPECT_EQ(stored(SoundManager::SE_PRFX_PP), 0);
    auto count = [&](const std::string& part) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("broken"), 1);
    EXPECT_EQ(count("template"), 1);
    EXPECT_EQ(count("no effect source"), 1) << "once, however many effects are asked for";
}
