/*
 * Loads a mixer from a JSON record and checks that its snapshots, group volumes and exposed values
 * reach the sources routed through it. A transition moves group volumes as frames pass, and a
 * source's effective volume is its own volume times the gain of its group and of each group above
 * it. Volumes are in decibels on the groups and linear on the source. The last test needs no
 * fixture: it feeds faulty records to the parser and checks the errors.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "SoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;
namespace sf = soundfiles;

namespace {
struct MixerFixture : ::testing::Test {
    AudioSystem audio{true};
    Context ctx;
    fs::path root = fs::temp_directory_path() / ("catnap-mixer-" + std::to_string(::getpid()));
    std::shared_ptr<AudioMixer> mixer;
    void SetUp() override {
        // 80000 frames at 8000 Hz make 10 s, far longer than the frames run here, so the music
        // cannot end by itself during a test.
        sf::write(root / "Sounds/game_bgm.wav", sf::wav(8000, 1, 80000));
        // A gain is 10^(dB / 20), so -6.0206 dB is one half. A group that a snapshot leaves out
        // goes to the volume in its own entry, or 0 dB without one: under "all", Master stays at
        // -6.0206 and BGM at 0.
        sf::write(root / "Sounds/Mixer.json", R"({
            "kind": "AudioMixer",
            "groups": [{"path": "Master", "volume": -6.0206}, {"path": "Master/BGM", "exposed": "BGMVolume"},
                       {"path": "Master/SE"}],
            "snapshots": {"all": {}, "bgm_off": {"Master/BGM": -80}, "all_off": {"Master": -80}},
            "startSnapshot": "all"})");
        audio.install(ctx);
        ctx.resources().addRoot(root);
        registerAudioResources(ctx.resources(), audio);
        mixer = ctx.resources().load<AudioMixer>("Sounds/Mixer");
    }
    void TearDown() override { fs::remove_all(root); }
};
using MixerSnapshots = MixerFixture;
}  // namespace

TEST_F(MixerSnapshots, ATransitionBlendsGroupVolumesOverUnscaledTime) {
    auto bgm = mixer->findGroup("BGM");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->path(), "Master/BGM");
    EXPECT_EQ(bgm->parent(), mixer->findGroup("Master").get());

    ctx.time().setTimeScale(0);  // a paused game still fades its music
    mixer->findSnapshot("bgm_off")->transitionTo(1.5f);
    // The blend is linear in decibels, not in gain: 0.75 s of 1.5 s takes BGM from 0 halfway to
    // -80, which is -40.
    ctx.frame(0.75f);
    EXPECT_NEAR(bgm->volumeDb(), -40.0f, 1e-3f) << "halfway at half time";
    EXPECT_NEAR(mixer->findGroup("Master/SE")->volumeDb(), 0.0f, 1e-6f);
    ctx.frame(0.75f);
    EXPECT_FLOAT_EQ(bgm->volumeDb(), -80.0f);
    EXPECT_FALSE(mixer->transitioning());

    // Weighted blend of two snapshots, at once.
    mixer->transitionToSnapshots({mixer->findSnapshot("all").get(), mixer->findSnapshot("bgm_off").get()}, {3, 1}, 0);
    // Weights are divided by their sum: (3 * 0 + 1 * -80) / 4 = -20. With a duration of 0 the
    // result is there without a frame.
    EXPECT_FLOAT_EQ(bgm->volumeDb(), -20.0f);
}

TEST_F(MixerSnapshots, SourcesHearTheirVolumeTimesTheGroupChain) {
    auto* source = GameObject::create(ctx, "bgm")->addComponent<AudioSource>();
    source->setClip(ctx.resources().load<AudioClip>("Sounds/game_bgm"));
    source->setOutputAudioMixerGroup(mixer->findGroup("Master/BGM"));
    source->setVolume(0.8f);
    source->play();
    // 0.8 for the source, 1 for BGM at 0 dB and 0.5 for Master give 0.4.
    EXPECT_NEAR(source->effectiveVolume(), 0.4f, 1e-4f) << "Master is at -6 dB, a half";

    mixer->findSnapshot("bgm_off")->transitionTo(1);
    ctx.frame(0.5f);
    EXPECT_NEAR(source->effectiveVolume(), 0.4f * 0.01f, 1e-5f) << "-40 dB on the way down";
    ctx.frame(0.5f);
    // -80 dB counts as full silence. The plain formula would leave a gain of 0.0001, which this
    // exact comparison with zero would reject.
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "faded out, still running";

    // An exposed volume set directly wins over the snapshots until it is cleared.
    ASSERT_TRUE(mixer->setFloat("BGMVolume", 0));
    mixer->findSnapshot("all_off")->transitionTo(0);
    ctx.frame(0.1f);
    EXPECT_FLOAT_EQ(mixer->findGroup("Master/BGM")->volumeDb(), 0.0f);
    EXPECT_EQ(source->effectiveVolume(), 0.0f) << "its parent is silent";
    mixer->clearFloat("BGMVolume");
    mixer->findSnapshot("bgm_off")->transitionTo(0);
    EXPECT_FLOAT_EQ(mixer->findGroup("Master/BGM")->volumeDb(), -80.0f);
    // An unknown exposed name is reported by the return value, not by an exception.
    EXPECT_FALSE(mixer->setFloat("NoSuchVolume", 0));
}

TEST(AudioMixerRecord, RejectsSnapshotsOfUnknownGroups) {
    auto bad = nlohmann::json::parse(R"({"groups": [{"path": "Master"}], "snapshots": {"x": {"Master/Nope": 0}}})");
    EXPECT_THROW(AudioMixer::fromJson(bad), ResourceError);
    // A record without groups is refused even when its snapshots are empty.
    EXPECT_THROW(AudioMixer::fromJson(nlohmann::json::parse(R"({"snapshots": {}})")), ResourceError);
    // Each record has one value of the wrong type, paired with the path the error must name. Array
    // entries count from 0, so the first group's path is /groups/0/path.
    for (auto [record, field] : {std::pair{R"({"groups": 5})", "/groups"},
                                 {R"({"groups": [{"path": 3}]})", "/groups/0/path"},
                                 {R"({"groups": [{"path": "M", "volume": "loud"}]})", "/groups/0/volume"},
                                 {R"({"groups": [{"path": "M"}], "snapshots": {"s": {"M": null}}})", "/snapshots/s/M"},
                                 {R"({"groups": [], "startSnapshot": 1})", "/startSnapshot"}}) {
        try {
            AudioMixer::fromJson(nlohmann::json::parse(record));
            // Reached only if the parser accepted the record without throwing.
            ADD_FAILURE() << record;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("field ") + field), std::string::npos) << e.what();
        }
    }
}
