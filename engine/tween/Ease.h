#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::tween {

/// Easing curves, named as the templates and the motion table name them.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// What a tween uses when it is given no curve, as tween libraries usually do.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float);

/// The curve at `t` (clamped to 0..1); exactly 0 at the start and 1 at the end.
float ease(Ease e, float t);
/// The raw curve from the table, for callers that sample it themselves.
EaseFunction easeFunction(Ease e);
std::string_view easeName(Ease e);
/// "OutQuint", "InOutQuad", ...: the enum names as text.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine::tween
