#pragma once

namespace engine {

/// Where content sits in its rectangle: texts in their rect, children in a layout group.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// With y up: 1 upper, 0.5 middle, 0 lower.
inline float verticalFraction(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

const char* textAnchorName(TextAnchor a);

}  // namespace engine
