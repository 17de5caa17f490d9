/*
 * Supplies the arithmetic for each type that can be tweened, and the node that moves such a value
 * between two ends. Without a from-setting the ends are fixed when the tween begins, after its
 * delay. With one they are worked out at once, and again whenever the relative flag is set. Each
 * step writes a blend of the two ends, shifted by whole repetitions for incremental loops.
 */
#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

/// The arithmetic a tweened value needs: float, int, Vec2, Vec3, Color.
template <typename T>
struct ValueOps;

template <>
struct ValueOps<float> {
    static float add(float a, float b) { return a + b; }
    static float sub(float a, float b) { return a - b; }
    static float scale(float a, int n) { return a * static_cast<float>(n); }
    // t is not held to 0..1: a curve that returns 1.1 takes a tween from 0 to 10 up to 11.
    static float lerp(float a, float b, float t) { return a + (b - a) * t; }
};
template <>
struct ValueOps<int> {
    static int add(int a, int b) { return a + b; }
    static int sub(int a, int b) { return a - b; }
    static int scale(int a, int n) { return a * n; }
    static int lerp(int a, int b, float t) {
        // Rounds to the nearest whole number, halves away from zero: 0 to 3 at 0.5 is 1.5 and
        // gives 2. Truncation would hold a rising value back from its end until the last moment.
        return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * t));
    }
};
template <>
struct ValueOps<Vec2> {
    static Vec2 add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
    static Vec2 scale(Vec2 a, int n) { return a * static_cast<float>(n); }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
template <>
struct ValueOps<Vec3> {
    static Vec3 add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
    static Vec3 scale(Vec3 a, int n) { return a * static_cast<float>(n); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return Vec3::lerp(a, b, t); }
};
template <>
struct ValueOps<Color> {
    static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    // Channels are not clamped here, because a fading channel needs a negative difference.
    static Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color scale(Color a, int n) {
        const float f = static_cast<float>(n);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
    static Color lerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }
};

// Only lerp is tested, but ValueTween needs add, sub and scale from a new specialisation as well.
template <typename T>
concept Tweenable = requires { ValueOps<T>::lerp; };

namespace detail {

/// A tween of one value reached through a getter and a setter.
template <Tweenable T>
class ValueTween final : public Tweener {
public:
    using Ops = ValueOps<T>;
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, double seconds)
        : get_(std::move(get)), set_(std::move(set)), given_(end) {
        // Negative and NaN lengths become 0, and such a tween shows its end on its first step.
        duration = seconds > 0 ? seconds : 0;
    }

    void setRelative(bool on) override {
        relative_ = on;
        // Works from the captured value and does not read again, since the setter may already have
        // written the start over it. The flag and the from-setting can thus come in either order.
        if (from_ != From::None) resolveFrom();
    }
    /// The given end becomes the start and the current value the end; shown at once.
    void setFromCurrent() override {
        // With a link dead, the getter and setter may reach into an object that is gone.
        if (!linksAlive()) return;
        from_ = From::Current;
        captured_ = get_();
        resolveFrom();
    }
    /// Starts at `v` instead of the value found when it begins; shown at once.
    void setFromValue(T v) {
        if (!linksAlive()) return;
        from_ = From::Value;
        captured_ = v;
        resolveFrom();
    }

protected:
    void startup() override {
        if (from_ != From::None) return;
        start_ = get_();
        // Starting at 2 with a given 3, the end is 5 when relative and 3 otherwise.
        end_ = relative_ ? Ops::add(start_, given_) : given_;
    }
    void applyAt(float eased, int loop) override {
        T a = start_, b = end_;
        if (loop != 0) {
            // From 0 to 10, repetition 2 shifts both ends by 20 and runs from 20 to 30.
            const T step = Ops::scale(Ops::sub(end_, start_), loop);
            a = Ops::add(a, step);
            b = Ops::add(b, step);
        }
        // Exactly the ends at the ends: a + (b - a) * 1 need not be b in floats.
        set_(eased == 0.0f ? a : eased == 1.0f ? b : Ops::lerp(a, b, eased));
    }

private:
    enum class From { None, Current, Value };
    void resolveFrom() {
        if (from_ == From::Current) {
            // With a current value of 5 and a given 3, the tween runs from 8 back to 5 when
            // relative, and from 3 to 5 otherwise.
            start_ = relative_ ? Ops::add(captured_, given_) : given_;
            end_ = captured_;
        } else {
            start_ = captured_;
            end_ = relative_ ? Ops::add(captured_, given_) : given_;
        }
        // Shown now so that the old value does not stand through the delay. Once the tween has
        // started, its next step writes the new range.
        if (!started_) set_(start_);
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_;
    T start_{}, end_{}, captured_{};
    bool relative_ = false;
    From from_ = From::None;
};

}  // namespace detail
}  // namespace engine::tween
