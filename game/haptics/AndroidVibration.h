#pragma once
#include <vector>

#include "game/haptics/IVibration.h"

namespace engine {
class Device;
class Vibration;
}  // namespace engine

/// The phone vibrator's way: impacts are 5 ms one-shots whose strength is an amplitude
/// (1-255), which vibrators of API level 26 and above take; below that every impact is the
/// same plain 5 ms buzz. Requests go to the engine's vibrator, which refuses (and logs)
/// a duration under 1 ms, an amplitude outside 1-255 and a malformed waveform.
class AndroidVibration : public IVibration {
public:
    /// The level from which vibrations carry an amplitude.
    static constexpr int AMPLITUDE_SDK = 26;

    /// `device` gives the API level, read again at every call; null reads as the desktop's.
    AndroidVibration(engine::Vibration& vibrator, const engine::Device* device);

    bool IsSupport() override;
    void NotificationSuccess() override;
    void ImpactLight() override { CreateOneShot(5, 10); }
    void ImpactMedium() override { CreateOneShot(5, 20); }
    void ImpactHeavy() override { CreateOneShot(5, 40); }

    void CreateOneShot(long milliseconds);
    void CreateOneShot(long milliseconds, int amplitude);
    void CreateWaveform(const std::vector<long>& timings, int repeat);
    void CreateWaveform(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat);
    bool HasVibrator() const;
    bool HasAmplituideControl() const;
    void Cancel();

    int getSDKInt() const;

private:
    engine::Vibration& vibrator_;
    const engine::Device* device_;
    const int defaultAmplitude_;
};
