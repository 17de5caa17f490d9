/*
 * Small value types and arithmetic helpers for positions, colours, rectangles and counters. The
 * types carry no invariants: fields are public, and the operators return new values, apart from +=
 * on Vec3, which changes its left side. The interpolation helpers take t as given, so a caller
 * that needs a result between the end points must limit t first, for instance with clamp01.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

/// a + b held at the limits of int32 instead of wrapping round: counters kept for years
/// (games played, launches) stay at the top rather than turning negative.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    // Because b is 64-bit, a is widened and the sum is formed in 64 bits before the clamp.
    // 2147483647 + 1 gives 2147483648 there and comes back as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares the floats exactly, so two results reached by different arithmetic can differ in
    // the last bit and be unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: a Vec2 can be passed wherever a Vec3 is
    // taken, and lands at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    // Multiplies component by component, as scaling needs; it is not a dot or cross product.
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// Linear RGBA in 0..1, alpha included.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    /// From 0xRRGGBB (opaque) - the art direction gives colours this way.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        // Each byte is shifted down, masked and divided by 255, so 0xFF8000 gives r = 1, g =
        // 128/255 (about 0.502) and b = 0. Bits above the lowest 24 are masked away, which is why
        // alpha is a separate argument.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border shared by two adjoining rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
/// a + b, stopping at the int32 limits instead of overflowing.
constexpr std::int32_t addSaturated(std::int32_t a, std::int32_t b) {
    // Widening a before the addition is what keeps the sum itself from overflowing: 2000000000 +
    // 2000000000 is 4000000000 in 64 bits, then clamped to 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace engine
