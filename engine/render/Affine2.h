#pragma once
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// A 2D affine map, p' = (a*x + c*y + tx, b*x + d*y + ty): how drawing carries an
/// object's local space to the world, the canvas or the frame in one step.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Translation, rotation (degrees, counter-clockwise) and scale, as a Transform composes them.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    /// The local matrix of one transform relative to its parent.
    static Affine2 local(const Transform& t);
    /// Local to world, through every parent.
    static Affine2 world(const Transform& t);

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// How long a unit step along local x and y becomes.
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
    /// No rotation or shear: a rectangle stays an upright rectangle.
    bool axisAligned() const { return b == 0 && c == 0; }
};

}  // namespace engine
