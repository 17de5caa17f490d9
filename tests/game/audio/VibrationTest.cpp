/*
 * Compares the exact list of requests the haptics code sends to a vibrator that only records them.
 * Tests set the API level through a device override, since amplitudes are passed on only from
 * level 26. The static controller calls work on the current context, and its on/off switch lives
 * in a settings file that two runs can share.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Context.h"
#include "engine/platform/Device.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/Settings.h"
#include "game/haptics/AndroidVibration.h"
#include "game/haptics/VibrationController.h"
#include "game/haptics/VibrationDummy.h"

namespace fs = std::filesystem;
using Request = engine::VibrationRequest;
using Kind = engine::VibrationRequest::Kind;

namespace {
constexpr int kDefault = engine::Vibration::kDefaultAmplitude;

/// The game's context with the desktop's vibrator (no rumble device: every request is
/// only recorded) and a device of the given API level.
struct HapticsRun {
    engine::Vibration vibrator{true};
    engine::Device device;
    // Declared last and so destroyed first; the destructor has by then detached the vibrator and
    // the device, which the context holds only by pointer.
    engine::Context ctx;
    HapticsRun(const fs::path& settings, int sdk) {
        ctx.makeCurrent();
        device.overrides.sdkInt = sdk;
        vibrator.install(ctx);
        ctx.provide<engine::Device>(&device);
        ctx.setSettings(std::make_unique<engine::Settings>(settings));
    }
    ~HapticsRun() {
        ctx.provide<engine::Device>(nullptr);
        vibrator.uninstall(ctx);
    }
    std::vector<Request> requests() const { return {vibrator.requests().begin(), vibrator.requests().end()}; }
};

struct VibrationTest : ::testing::Test {
    fs::path settings = fs::temp_directory_path() / ("catnap-haptics-" + std::to_string(::getpid()) + ".json");
    // Removes the stored switch, so that one test turning vibration off does not silence the next.
    void TearDown() override { fs::remove(settings); }
};
}  // namespace

TEST_F(VibrationTest, ImpactsByApiLevel) {
    // Each request lists kind, durations in milliseconds, amplitudes and repeat index. At level 25
    // the three impacts come out alike, 5 ms with no amplitude; at 26 they differ by amplitude
    // alone: 10, 20 and 40.
    struct Case {
        int sdk;
        std::vector<Request> expected;  // light, medium, heavy, notification
    } cases[] = {
        {25, {{Kind::OneShot, {5}, {}, -1}, {Kind::OneShot, {5}, {}, -1}, {Kind::OneShot, {5}, {}, -1}, {Kind::OneShot, {200}, {kDefault}, -1}}},
        {26, {{Kind::OneShot, {5}, {10}, -1}, {Kind::OneShot, {5}, {20}, -1}, {Kind::OneShot, {5}, {40}, -1}, {Kind::OneShot, {200}, {kDefault}, -1}}},
    };
    for (const Case& c : cases) {
        HapticsRun run(settings, c.sdk);
        VibrationController::ImpactLight();
        VibrationController::ImpactMedium();
        VibrationController::ImpactHeavy();
        VibrationController::NotificationSuccess();
        EXPECT_EQ(run.requests(), c.expected) << "level " << c.sdk;
        EXPECT_FALSE(VibrationController::IsSupport()) << "no rumble device here";
        EXPECT_NE(run.ctx.find("VibrationController"), nullptr);
    }
}

TEST_F(VibrationTest, OneShotsWaveformsAndWhatTheVibratorRefuses) {
    HapticsRun run(settings, 26);
    AndroidVibration v(run.vibrator, &run.device);
    v.CreateOneShot(30);
    // Durations and amplitudes pair up by position, an amplitude of 0 being a pause. The repeat
    // index 2 loops from the third entry; -1 plays the pattern once.
    v.CreateWaveform({0, 10, 20, 10}, {0, 80, 0, 160}, 2);
    run.device.overrides.sdkInt = 25;  // read again at every call
    // Below level 26 the amplitude is dropped and the duration kept, so the 99 does not appear in
    // the recorded request.
    v.CreateOneShot(30, 99);
    v.CreateWaveform({0, 10, 20, 10}, {0, 80, 0, 160}, -1);
    EXPECT_FALSE(v.HasAmplituideControl());
    v.Cancel();
    EXPECT_EQ(run.requests(), (std::vector<Request>{{Kind::OneShot, {30}, {kDefault}, -1},
                                                    {Kind::Waveform, {0, 10, 20, 10}, {0, 80, 0, 160}, 2},
                                                    {Kind::OneShot, {30}, {}, -1},
                                                    {Kind::Waveform, {0, 10, 20, 10}, {}, -1},
                                                    {Kind::Cancel, {}, {}, -1}}));
    run.vibrator.clearRequests();
    run.device.overrides.sdkInt = 26;
    // Refused in turn: a duration of 0, amplitudes outside 1 to 255, a repeat index of 2 in a
    // pattern whose last index is 1, and one amplitude for two durations.
    v.CreateOneShot(0, 10);
    v.CreateOneShot(5, 0);
    v.CreateOneShot(5, 256);
    v.CreateWaveform({10, 20}, 2);
    v.CreateWaveform({10, 20}, {100}, 0);
    run.device.overrides.sdkInt = 25;
    // A duration of 0 is refused on the older path too.
    v.CreateOneShot(0);
    EXPECT_TRUE(run.requests().empty()) << "refused, with an error logged";
}

TEST_F(VibrationTest, QuickTapsAreEachRecordedAndTheSwitchPersists) {
    {
        HapticsRun run(settings, 26);
        EXPECT_TRUE(VibrationController::IsEnable()) << "on when never set";
        for (int i = 0; i < 5; ++i) VibrationController::ImpactLight();
        EXPECT_EQ(run.requests().size(), 5u) << "nothing merged";
        // The switch has to hold back impacts and notifications alike, so the count stays at 5.
        VibrationController::SetEnable(false);
        VibrationController::ImpactHeavy();
        VibrationController::NotificationSuccess();
        EXPECT_EQ(run.requests().size(), 5u);
    }
    // The first run has ended with its scope, so this one can know the switch only from the file.
    HapticsRun again(settings, 26);
    EXPECT_FALSE(VibrationController::IsEnable()) << "off after a restart";
    VibrationController::ImpactLight();
    EXPECT_TRUE(again.requests().empty());
}

TEST_F(VibrationTest, WithoutAVibratorNothingIsAskedAndARepeatStopsInTheBackground) {
    {
        // No vibrator is installed here, so the controller falls back to a handle that does
        // nothing, and the impact call must pass without error.
        engine::Context bare;
        bare.makeCurrent();
        VibrationController::ImpactLight();
        EXPECT_NE(dynamic_cast<VibrationDummy*>(&VibrationController::instance(bare).getHandle()), nullptr);
    }
    HapticsRun run(settings, 26);
    // The wrapper is a temporary, but the repeating pattern lives on in the vibrator after it is
    // gone.
    AndroidVibration(run.vibrator, &run.device).CreateWaveform({100, 100}, 0);
    // Brings the controller into the scene, since it has to be there to hear the pause and cancel
    // the repeat.
    VibrationController::instance(run.ctx);
    ASSERT_TRUE(run.vibrator.repeating());
    run.ctx.broadcastPause(true);
    EXPECT_FALSE(run.vibrator.repeating());
    EXPECT_EQ(run.requests().back().kind, Kind::Cancel);
}
