/*
 * Turns vibration requests into rumble on one SDL haptic device and on the game controllers that
 * are open. The calls that start a vibration check their arguments, record the request and end in
 * rumble; a refused request is logged and leaves both the history and a running waveform alone. A
 * waveform is stored by play and moved on segment by segment by tick, so it needs the frame ticks
 * to get past its first segment. Until openDevice has found a device, haptic_ is null and the
 * calls that need it are skipped.
 */
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {

Vibration::Vibration(bool headless) : opened_(headless) {}

void Vibration::openDevice() {
    if (opened_) return;
    // Set before the attempts below, so a failure is not retried; the constructor sets it already
    // when headless, which makes this method return at once.
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::info(std::string("no haptics (") + SDL_GetError() + "); vibration is not felt");
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // Keeping a device ends the loop through its condition; one that opens but cannot rumble
        // is closed before the next is tried.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
        else if (h) SDL_HapticClose(h);
    }
    if (!haptic_) {
        Log::info("no rumble device; vibration is not felt");
        // Balances the init above, because the destructor returns early when haptic_ is null and
        // would not release the subsystem.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

Vibration::~Vibration() {
    if (!haptic_) return;
    SDL_HapticRumbleStop(haptic_);
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Vibration::install(Context& ctx) {
    ctx.provide<Vibration>(this);
    ctx.addSystem(this);
}

void Vibration::uninstall(Context& ctx) {
    // Another Vibration may have been provided since; its registration is left in place.
    if (ctx.service<Vibration>() == this) ctx.provide<Vibration>(nullptr);
    ctx.removeSystem(this);
}

void Vibration::record(VibrationRequest r) {
    requests_.push_back(std::move(r));
    if (requests_.size() > kKeptRequests) requests_.pop_front();
}

namespace {
/// Every game controller the input pump has open rumbles too (nothing when none is).
void rumblePads(float strength, long milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    const Uint16 level = static_cast<Uint16>(strength * 0xFFFF);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(std::max(0L, milliseconds)));
}
}  // namespace

bool Vibration::hasVibrator() const {
    if (haptic_) return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) return true;
    return false;
}

void Vibration::rumble(int amplitude, long milliseconds) {
    const bool stop = amplitude == 0 || milliseconds <= 0;
    // Strength runs from 0 to 1: kDefaultAmplitude (-1) gives full strength, and 51 gives 51 / 255
    // = 0.2.
    const float strength = stop ? 0.0f : amplitude == kDefaultAmplitude ? 1.0f : static_cast<float>(amplitude) / 255.0f;
    rumblePads(strength, stop ? 0 : milliseconds);
    if (!haptic_) return;
    if (stop) {
        SDL_HapticRumbleStop(haptic_);
        return;
    }
    SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
}

void Vibration::oneShot(long milliseconds, int amplitude) {
    if (milliseconds <= 0 || (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255))) {
        Log::error("a vibration needs a positive duration and an amplitude of 1 to 255");
        return;
    }
    record({VibrationRequest::Kind::OneShot, {milliseconds}, {amplitude}, -1});
    playing_ = false;  // a new vibration replaces a waveform
    rumble(amplitude, milliseconds);
}

void Vibration::vibrate(long milliseconds) {
    if (milliseconds <= 0) {
        Log::error("a vibration needs a positive duration");
        return;
    }
    record({VibrationRequest::Kind::OneShot, {milliseconds}, {}, -1});
    playing_ = false;
    rumble(kDefaultAmplitude, milliseconds);
}

namespace {
// The index tests come before the sum, so accumulate starts inside timings; the cast to int keeps
// a repeat of -1 from becoming a huge unsigned value in the comparison.
bool validWaveform(const std::vector<long>& timings, const std::vector<int>& amplitudes, int repeat) {
    const bool badAmplitude = std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) {
        return a != Vibration::kDefaultAmplitude && (a < 0 || a > 255);
    });
    const bool badTiming = std::any_of(timings.begin(), timings.end(), [](long t) { return t < 0; });
    // A repeated part that takes no time would never let go.
    const bool badRepeat = repeat < -1 || repeat >= static_cast<int>(timings.size()) ||
                           (repeat >= 0 && std::accumulate(timings.begin() + repeat, timings.end(), 0L) == 0);
    if (timings.empty() || timings.size() != amplitudes.size() || badAmplitude || badTiming || badRepeat) {
        Log::error("a vibration waveform needs as many amplitudes (0 to 255) as timings and a repeat index into them");
        return false;
    }
    return true;
}
}  // namespace

void Vibration::waveform(std::vector<long> timings, int repeat) {
    std::vector<int> amplitudes(timings.size());
    // Timings {100, 200, 50} get 0, -1, 0: silent for 100 ms, full strength for 200 ms, silent for
    // 50 ms.
    for (std::size_t i = 0; i < amplitudes.size(); ++i) amplitudes[i] = i % 2 ? kDefaultAmplitude : 0;
    if (!validWaveform(timings, amplitudes, repeat)) return;
    record({VibrationRequest::Kind::Waveform, timings, {}, repeat});
    play(std::move(timings), std::move(amplitudes), repeat);
}

void Vibration::waveform(std::vector<long> timings, std::vector<int> amplitudes, int repeat) {
    if (!validWaveform(timings, amplitudes, repeat)) return;
    // The record copies both vectors, so it has to come before they are moved into play.
    record({VibrationRequest::Kind::Waveform, timings, amplitudes, repeat});
    play(std::move(timings), std::move(amplitudes), repeat);
}

void Vibration::play(std::vector<long> timings, std::vector<int> amplitudes, int repeat) {
    timings_ = std::move(timings);
    amplitudes_ = std::move(amplitudes);
    repeat_ = repeat;
    segment_ = 0;
    playing_ = true;
    startSegment();
}

void Vibration::cancel() {
    record({VibrationRequest::Kind::Cancel, {}, {}, -1});
    playing_ = false;
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

void Vibration::startSegment() {
    segmentLeft_ = static_cast<float>(timings_[segment_]);
    rumble(amplitudes_[segment_], timings_[segment_]);
}

void Vibration::tick(float, float unscaledDeltaTime) {
    if (!playing_) return;
    segmentLeft_ -= unscaledDeltaTime * 1000.0f;
    // One long frame can end several segments, and the overshoot is carried on to keep the rhythm:
    // with 10 ms left, a 30 ms frame gives -20, so a following 50 ms segment starts with 30 ms
    // left.
    while (playing_ && segmentLeft_ <= 0) {
        const float carry = segmentLeft_;
        if (++segment_ >= timings_.size()) {
            // No stop is sent at the end, since the last rumble was given its own duration.
            if (repeat_ < 0) {
                playing_ = false;
                break;
            }
            segment_ = static_cast<std::size_t>(repeat_);
        }
        startSegment();
        segmentLeft_ += carry;
    }
}

}  // namespace engine
