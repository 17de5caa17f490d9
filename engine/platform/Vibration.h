#pragma once
#include <deque>
#include <vector>

#include "engine/core/Context.h"

struct _SDL_Haptic;

namespace engine {

/// One vibration asked for, as the phone's vibrator takes it. Waveform timings are
/// milliseconds; without amplitudes they alternate off, on, off, ... starting with off.
struct VibrationRequest {
    enum class Kind { OneShot, Waveform, Cancel };
    Kind kind = Kind::OneShot;
    std::vector<long> timings;  ///< one-shot: {duration}
    std::vector<int> amplitudes;  ///< 1..255, or kDefaultAmplitude; empty: on/off only
    int repeat = -1;  ///< index into timings to repeat from; -1 = once
    bool operator==(const VibrationRequest&) const = default;
};

/// The device's vibrator: SDL haptics where a rumble device exists, and the game
/// controllers plugged in; otherwise nothing is felt. Every request is kept (the last 64) so tests and tools can see what was asked.
/// Waveforms step on with the frames (unscaled time) once installed.
class Vibration : public FrameSystem {
public:
    static constexpr int kDefaultAmplitude = -1;
    static constexpr std::size_t kKeptRequests = 64;

    /// The rumble device is looked for by openDevice, never when headless.
    explicit Vibration(bool headless);
    ~Vibration() override;
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    /// Opens the first rumble device, once (about 3 ms: SDL's haptics and the devices they find);
    /// until then only game controllers rumble.
    void openDevice();
    void install(Context& ctx);
    void uninstall(Context& ctx);

    /// A rumble device, or a game controller (which rumbles with every request).
    bool hasVibrator() const;
    bool hasAmplitudeControl() const { return haptic_ != nullptr; }

    void oneShot(long milliseconds, int amplitude = kDefaultAmplitude);
    void waveform(std::vector<long> timings, int repeat);
    void waveform(std::vector<long> timings, std::vector<int> amplitudes, int repeat);
    void cancel();
    /// The platform's standard buzz.
    void vibrate() { oneShot(kStandardMilliseconds); }
    /// A plain buzz, as vibrators without amplitude control take it (no amplitude recorded).
    void vibrate(long milliseconds);
    /// A waveform with a repeat is running: it runs until cancelled.
    bool repeating() const { return playing_ && repeat_ >= 0; }

    const std::deque<VibrationRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    void tick(float deltaTime, float unscaledDeltaTime) override;

private:
    static constexpr long kStandardMilliseconds = 200;
    void record(VibrationRequest r);
    void rumble(int amplitude, long milliseconds);
    void play(std::vector<long> timings, std::vector<int> amplitudes, int repeat);
    void startSegment();

    bool opened_;
    _SDL_Haptic* haptic_ = nullptr;
    std::deque<VibrationRequest> requests_;
    // The waveform being played on the device.
    std::vector<long> timings_;
    std::vector<int> amplitudes_;
    int repeat_ = -1;
    std::size_t segment_ = 0;
    float segmentLeft_ = 0;
    bool playing_ = false;
};

}  // namespace engine
