/*
 * Checks how long and how wide a sound file is from its headers alone, then how clips are found,
 * unloaded and loaded again through the resource system. The probe test runs on its own with files
 * it writes. The clip tests share a fixture that fills a temporary folder, installs a silent audio
 * system in a context and registers the audio resources before anything is loaded. Playing a
 * source whose clip was unloaded brings the data back from the file, so the files must exist until
 * a test removes one on purpose.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "SoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;
namespace sf = soundfiles;

TEST(AudioFileInfo, LengthFromTheHeaders) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-probe-" + std::to_string(::getpid()));
    // 4000 frames at 8000 Hz last 0.5 s. The same bytes cut to 30 serve as the damaged file below:
    // the format chunk's body runs from byte 20 to 36, so the cut falls inside it.
    const std::string wav = sf::wav(8000, 1, 4000);
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;  // < 0: not readable
        int channels;
    };
    // Ogg lengths come from the granule of the stream's last page. Vorbis counts in its own rate,
    // 88200 / 44100 = 2 s; Opus counts at 48000 Hz after taking off the pre-skip, (48312 - 312) /
    // 48000 = 1 s.
    const Case cases[] = {
        {"mono.wav", wav, 0.5, 1},
        {"stereo.wav", sf::wav(44100, 2, 11025), 0.25, 2},
        {"vorbis.ogg", sf::oggPage(0, 7, 0, sf::vorbisHead(2, 44100)) + sf::oggPage(88200, 7, 1, "x"), 2.0, 2},
        // The last page of another stream must not be taken for ours.
        {"opus.ogg",
         sf::oggPage(0, 9, 0, sf::opusHead(1, 312)) + sf::oggPage(48312, 9, 1, "x") + sf::oggPage(999999, 5, 0, "y"),
         1.0, 1},
        {"cut.wav", wav.substr(0, 30), -1, 0},
        {"text.wav", "just some words, not a sound file at all", -1, 0},
    };
    for (const Case& c : cases) {
        sf::write(dir / c.name, c.bytes);
        auto info = AudioFileInfo::probe(dir / c.name);
        if (c.seconds < 0) {
            EXPECT_FALSE(info) << c.name;
            continue;
        }
        ASSERT_TRUE(info) << c.name;
        EXPECT_DOUBLE_EQ(info->seconds(), c.seconds) << c.name;
        EXPECT_EQ(info->channels, c.channels) << c.name;
    }
    fs::remove_all(dir);
}

namespace {
struct ClipFixture : ::testing::Test {
    // Declared before ctx, so it is destroyed after the context it was installed in.
    AudioSystem audio{true};
    Context ctx;
    fs::path root = fs::temp_directory_path() / ("catnap-clips-" + std::to_string(::getpid()));
    void SetUp() override {
        sf::write(root / "Sounds/SE/bell.wav", sf::wav(8000, 1, 4000));
        sf::write(root / "Sounds/SE/pop.wav", sf::wav(8000, 1, 800));
        sf::write(root / "Sounds/Broken/bad.wav", "RIFF....WAVE");
        audio.install(ctx);
        ctx.resources().addRoot(root);
        registerAudioResources(ctx.resources(), audio);
    }
    void TearDown() override { fs::remove_all(root); }
};
using AudioClips = ClipFixture;
}  // namespace

TEST_F(AudioClips, LoadByPathAndFolderWithNameAndLength) {
    auto bell = ctx.resources().load<AudioClip>("Sounds/SE/bell");
    EXPECT_EQ(bell->name(), "bell");
    EXPECT_FLOAT_EQ(bell->length(), 0.5f);
    EXPECT_EQ(bell->frequency(), 8000);
    EXPECT_EQ(bell->loadState(), AudioDataLoadState::Loaded);

    // Results come ordered by name, bell before pop. The damaged file sits in another folder so
    // that it cannot disturb this load.
    auto all = ctx.resources().loadAll<AudioClip>("Sounds/SE");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "pop");
    EXPECT_THROW(ctx.resources().load("Sounds/Broken/bad"), ResourceError);
}

TEST_F(AudioClips, UnloadingStopsItsVoicesAndTheNextPlayLoadsAgain) {
    auto bell = ctx.resources().load<AudioClip>("Sounds/SE/bell");
    auto* source = GameObject::create(ctx, "speaker")->addComponent<AudioSource>();
    source->setClip(bell);
    source->play();
    ASSERT_TRUE(source->isPlaying());

    bell->unloadAudioData();
    EXPECT_EQ(bell->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.playingVoiceCount(), 0u);

    source->play();
    EXPECT_EQ(bell->loadState(), AudioDataLoadState::Loaded);
    EXPECT_TRUE(source->isPlaying());

    // Deleting the file alone would change nothing while the data is loaded; unloading afterwards
    // forces the next play back to the disk, where it fails.
    fs::remove(root / "Sounds/SE/bell.wav");
    bell->unloadAudioData();
    source->play();
    EXPECT_EQ(bell->loadState(), AudioDataLoadState::Failed) << "the file went away";
    EXPECT_FALSE(source->isPlaying());
}
