/*
 * Maps each Ease value to its name and its curve through one constant table, which serves lookups
 * in both directions. Going from value to row is an index, so the rows must stand in enum order,
 * and this is checked at compile time; going from name to value is a linear search.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <tweeny/easing.h>

namespace engine::tween {
namespace {

struct Entry {
    Ease ease;
    std::string_view name;
    EaseFunction fn;
};

// tweeny's curves map a position to a value between two ends; on 0..1 they are the curves themselves.
#define CURVE(e, curve) Entry{Ease::e, #e, [](float t) { return tweeny::easing::curve.run(t, 0.0f, 1.0f); }}

constexpr std::array<Entry, kEaseCount> kTable = {{
    CURVE(Linear, linear),
    CURVE(InSine, sinusoidalIn), CURVE(OutSine, sinusoidalOut), CURVE(InOutSine, sinusoidalInOut),
    CURVE(InQuad, quadraticIn), CURVE(OutQuad, quadraticOut), CURVE(InOutQuad, quadraticInOut),
    CURVE(InCubic, cubicIn), CURVE(OutCubic, cubicOut), CURVE(InOutCubic, cubicInOut),
    CURVE(InQuart, quarticIn), CURVE(OutQuart, quarticOut), CURVE(InOutQuart, quarticInOut),
    CURVE(InQuint, quinticIn), CURVE(OutQuint, quinticOut), CURVE(InOutQuint, quinticInOut),
    CURVE(InExpo, exponentialIn), CURVE(OutExpo, exponentialOut), CURVE(InOutExpo, exponentialInOut),
    CURVE(InCirc, circularIn), CURVE(OutCirc, circularOut), CURVE(InOutCirc, circularInOut),
    CURVE(InBack, backIn), CURVE(OutBack, backOut), CURVE(InOutBack, backInOut),
    CURVE(InElastic, elasticIn), CURVE(OutElastic, elasticOut), CURVE(InOutElastic, elasticInOut),
    CURVE(InBounce, bounceIn), CURVE(OutBounce, bounceOut), CURVE(InOutBounce, bounceInOut),
}};
#undef CURVE

// A missing row is caught too: the array would be filled up with zeroed entries, whose ease is 0
// and not their index.
constexpr bool tableInEnumOrder() {
    for (int i = 0; i < kEaseCount; ++i)
        if (static_cast<int>(kTable[i].ease) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "the easing table must follow the order of Ease");

const Entry& entry(Ease e) {
    const auto i = static_cast<std::size_t>(e);
    // A number outside the enum, such as 200 cast to Ease, gets the OutQuad row, at index 5,
    // instead of reading past the table.
    return kTable[i < kTable.size() ? i : static_cast<std::size_t>(kDefaultEase)];
}

}  // namespace

// The start test is a negated comparison, so NaN gives 0 as well and does not reach a curve.
float ease(Ease e, float t) {
    // Some curves (exponential, elastic) only come near their ends; a tween must land on them.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return entry(e).fn(t);
}

EaseFunction easeFunction(Ease e) { return entry(e).fn; }

std::string_view easeName(Ease e) { return entry(e).name; }

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (auto& en : kTable)
        if (en.name == name) return en.ease;
    return std::nullopt;
}

}  // namespace engine::tween
