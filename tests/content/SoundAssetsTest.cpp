// Checks the sound content under assets/Sounds against the names the game plays: every
// clip of the sound table is there, WAV clips are 16-bit PCM that never reach full scale
// and start and end at silence (or, for loops, join without a jump), and the music is
// Ogg Vorbis. The assets folder comes from the ASSETS_DIR definition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets{ASSETS_DIR};

struct SoundClip {
    const char* folder;  // "SE" or "BGM", under Sounds/
    const char* name;
    bool loop;           // played looping: its end must flow into its start
};

// The game's sound table (GameSoundsNames): every name any screen asks for.
const std::vector<SoundClip> kSoundTable = {
    {"BGM", "game_bgm", true},
    {"SE", "ANIMAL_Bird_Singing_Spring_mono", false},
    {"SE", "FOOTSTEP_Trainers_Snow_Compact_Walk_Fast_RR6_mono", false},
    {"SE", "FOOTSTEP_Trainers_Gravel_Compact_Run_RR7_mono", false},
    {"SE", "POP_Mouth_Darker_mono", false},
    {"SE", "POP_Mouth_mono", false},
    {"SE", "cat", false},
    {"SE", "cat2", false},
    {"SE", "cat3", false},
    {"SE", "cat4", false},
    {"SE", "cat5", false},
    {"SE", "FIREWORKS_Rocket_Explode_Sparkle_mono", false},
    {"SE", "FIREWORKS_Rocket_Launch_Long_RR5_mono", false},
    {"SE", "DOOR_Entrance_Wood_Close_stereo", false},
    {"SE", "GOLF_Swing_Iron_Rough_Hit_Ball_Hard_mono", false},
    {"SE", "GOLF_Swing_Wood_Peg_Hit_Ball_mono", false},
    {"SE", "EXPLOSION_Medium_High_End_Debris_Tail_stereo", false},
    {"SE", "IMPACT_Brick_vs_Brick_RR4_mono", false},
    {"SE", "LIGHT_Button_Fluorescent_01_On_mono", false},
    {"SE", "AUDIENCE_Clapping_Hall_01_Crop1_stereo", false},
    {"SE", "get_present", false},
    {"SE", "bell", false},
    {"SE", "BALLOON_Pop_Deep_01_mono", false},
    {"SE", "hearing_rain4", true},
};

void PrintTo(const SoundClip& c, std::ostream* os) { *os << c.folder << "/" << c.name; }

// An audio resource P resolves to assets/P.ogg or assets/P.wav, in that order.
std::optional<fs::path> clipFile(const SoundClip& c) {
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = kAssets / "Sounds" / c.folder / (std::string(c.name) + ext);
        if (fs::is_regular_file(p)) return p;
    }
    return std::nullopt;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

std::uint16_t le16(std::string_view s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}

struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::string error;                  // empty when the file parsed
};

// Walks the RIFF chunks; fills in the format chunk and the 16-bit samples of the data chunk.
Wav parseWav(const std::string& bytes) {
    Wav w;
    std::string_view s(bytes);
    if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    if (le32(s, 4) + 8 != s.size()) {
        w.error = "RIFF size does not match the file size";
        return w;
    }
    bool haveFmt = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        std::string_view id = s.substr(at, 4);
        std::uint32_t size = le32(s, at + 4);
        std::size_t body = at + 8;
        if (body + size > s.size()) {
            w.error = "chunk '" + std::string(id) + "' runs past the end of the file";
            return w;
        }
        if (id == "fmt " && size >= 16) {
            w.format = le16(s, body);
            w.channels = le16(s, body + 2);
            w.rate = le32(s, body + 4);
            w.byteRate = le32(s, body + 8);
            w.blockAlign = le16(s, body + 12);
            w.bits = le16(s, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt || w.bits != 16) {
                w.error = "data before a 16-bit format chunk";
                return w;
            }
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = std::int16_t(le16(s, body + 2 * i));
            if (size % std::max<std::uint16_t>(1, w.blockAlign) != 0)
                w.error = "data chunk is not a whole number of frames";
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (w.error.empty() && !(haveFmt && haveData)) w.error = "missing fmt or data chunk";
    return w;
}

class SoundClipTest : public testing::TestWithParam<SoundClip> {};

TEST_P(SoundClipTest, IsPresentUnderItsFolder) {
    EXPECT_TRUE(clipFile(GetParam()).has_value())
        << "no .ogg or .wav for Sounds/" << GetParam().folder << "/" << GetParam().name;
}

TEST_P(SoundClipTest, IsWellFormedAndNeverClips) {
    auto file = clipFile(GetParam());
    if (!file) GTEST_SKIP() << "missing (reported by IsPresentUnderItsFolder)";
    const std::string bytes = readFile(*file);

    if (file->extension() == ".ogg") {
        // First page of an Ogg stream carrying the Vorbis identification header.
        ASSERT_GE(bytes.size(), 64u);
        EXPECT_EQ(bytes.substr(0, 4), "OggS");
        EXPECT_NE(bytes.find("\x01vorbis"), std::string::npos) << "not a Vorbis stream";
        return;
    }

    const Wav w = parseWav(bytes);
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_EQ(w.format, 1) << "not integer PCM";
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << w.channels << " channels";
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate << " Hz";
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, w.channels * 2);
    EXPECT_EQ(w.byteRate, w.rate * w.blockAlign);
    ASSERT_FALSE(w.samples.empty()) << "no audio";

    const auto loudest = std::max_element(w.samples.begin(), w.samples.end(), [](int a, int b) {
        return std::abs(a) < std::abs(b);
    });
    EXPECT_LT(std::abs(int(*loudest)), 32767)
        << "reaches full scale at frame " << (loudest - w.samples.begin()) / w.channels;
}

// One-shots must not click when they start or stop; loops must not click at the seam:
// the jump from the last frame back to the first stays within the clip's ordinary steps.
TEST_P(SoundClipTest, EdgesAreSilentOrSeamless) {
    auto file = clipFile(GetParam());
    if (!file || file->extension() != ".wav") GTEST_SKIP() << "only WAV clips are decoded here";
    const Wav w = parseWav(readFile(*file));
    ASSERT_TRUE(w.error.empty() && w.channels > 0 && w.samples.size() >= 4u * w.channels);
    const std::size_t ch = w.channels, frames = w.samples.size() / ch;

    for (std::size_t c = 0; c < ch; ++c) {
        const int first = w.samples[c], last = w.samples[(frames - 1) * ch + c];
        if (!GetParam().loop) {
            EXPECT_LE(std::abs(first), 32) << "channel " << c << " starts with a click";
            EXPECT_LE(std::abs(last), 32) << "channel " << c << " stops with a click";
            continue;
        }
        std::vector<int> steps;
        steps.reserve(frames);
        for (std::size_t i = 1; i < frames; ++i)
            steps.push_back(std::abs(w.samples[i * ch + c] - w.samples[(i - 1) * ch + c]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(first - last), p99) << "channel " << c << " jumps at the loop seam";
    }
}

INSTANTIATE_TEST_SUITE_P(SoundTable, SoundClipTest, testing::ValuesIn(kSoundTable),
                         [](const testing::TestParamInfo<SoundClip>& info) {
                             return std::string(info.param.folder) + "_" + info.param.name;
                         });

}  // namespace
