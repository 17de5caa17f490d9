/*
 * Converts between an object's local values and world space by walking up the parents on each
 * call. No world value is cached, so a change to a parent shows at once and the cost grows with
 * depth.
 */
#include "engine/core/Transform.h"

#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move; another order gives another point. With scale 2, rotation 90
    // and position (5, 0), the local point (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
    Vec3 p = rotateZ(local.scaled(localScale_), localRotation_) + localPosition_;
    GameObject* parent = owner_->parent();
    return parent ? parent->transform().transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    GameObject* parent = owner_->parent();
    // Undoes the outermost parent first, then this object's move, rotation and scale, the reverse
    // of transformPoint().
    Vec3 p = parent ? parent->transform().inverseTransformPoint(world) : world;
    p = rotateZ(p - localPosition_, -localRotation_);
    // A zero scale cannot be undone, so that coordinate becomes 0 instead of infinity.
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vec3 Transform::position() const {
    GameObject* parent = owner_->parent();
    // The local position is already in the parent's space, so this object's own scale and rotation
    // do not affect it.
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    GameObject* parent = owner_->parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    GameObject* parent = owner_->parent();
    // A plain product of the scales along the chain; rotations between them are not taken into
    // account.
    return parent ? parent->transform().lossyScale().scaled(localScale_) : localScale_;
}

float Transform::rotation() const {
    GameObject* parent = owner_->parent();
    return parent ? parent->transform().rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
    GameObject* parent = owner_->parent();
    // Angles are not wrapped: 10 degrees under a parent at 350 is stored as -340.
    localRotation_ = parent ? degrees - parent->transform().rotation() : degrees;
}

}  // namespace engine
