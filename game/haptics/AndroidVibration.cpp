/*
 * Turns haptic requests into calls on the engine's vibrator, choosing the form with or without
 * amplitude by API level. The level is asked for again on each request, so nothing is cached from
 * construction except the default amplitude.
 */
#include "game/haptics/AndroidVibration.h"

#include "engine/platform/Device.h"
#include "engine/platform/Vibration.h"

AndroidVibration::AndroidVibration(engine::Vibration& vibrator, const engine::Device* device)
    : vibrator_(vibrator), device_(device), defaultAmplitude_(engine::Vibration::kDefaultAmplitude) {}

int AndroidVibration::getSDKInt() const { return device_ ? device_->sdkInt() : engine::Device::kDesktopSdkInt; }

bool AndroidVibration::IsSupport() { return vibrator_.hasVibrator(); }
void AndroidVibration::NotificationSuccess() { vibrator_.vibrate(); }

void AndroidVibration::CreateOneShot(long milliseconds) {
    // From level 26 a bare duration goes on to the two-argument overload with the default
    // amplitude; below it the vibrator gets the duration alone.
    if (getSDKInt() >= AMPLITUDE_SDK) CreateOneShot(milliseconds, defaultAmplitude_);
    else vibrator_.vibrate(milliseconds);
}

void AndroidVibration::CreateOneShot(long milliseconds, int amplitude) {
    if (getSDKInt() >= AMPLITUDE_SDK) vibrator_.oneShot(milliseconds, amplitude);
    else vibrator_.vibrate(milliseconds);
}

void AndroidVibration::CreateWaveform(const std::vector<long>& timings, int repeat) {
    vibrator_.waveform(timings, repeat);
}

void AndroidVibration::CreateWaveform(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat) {
    // Below level 26 the amplitudes are dropped while timings and repeat pass unchanged.
    if (getSDKInt() >= AMPLITUDE_SDK) vibrator_.waveform(timings, amplitudes, repeat);
    else vibrator_.waveform(timings, repeat);
}

bool AndroidVibration::HasVibrator() const { return vibrator_.hasVibrator(); }
bool AndroidVibration::HasAmplituideControl() const {
    return getSDKInt() >= AMPLITUDE_SDK && vibrator_.hasAmplitudeControl();
}
void AndroidVibration::Cancel() { vibrator_.cancel(); }
