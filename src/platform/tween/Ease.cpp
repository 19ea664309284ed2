// Easing curves.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sg::platform {

namespace {

// Turns linear progress into eased progress with plain arithmetic and no stored state. Evaluate
// settles the two ends first, then picks a formula; the flash curves go through FlashCurve, which
// cuts the time into legs and shapes each with the function passed in. One name table, indexed by
// enumerator value, serves both string conversions.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

float QuadIn(float t) {
    return t * t;
}
float QuadOut(float t) {
    return t * (2 - t);
}

// Four parabolas that meet at 1, because n equals d * d: the first gives n / (d * d) = 1 at t = 1
// / d. The later ones dip to 0.75, 0.9375 and 0.984375, so changing one constant alone opens a
// jump at a join.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float FlashCurve(float t, float param, float (*leg)(float)) {
    const int legs = std::isnan(param) ? 1 : std::max(1, static_cast<int>(std::lround(param)));
    if (t >= 1) return legs % 2 == 1 ? 1.f : 0.f;
    const float scaled = t * static_cast<float>(legs);
    // Rounding can lift scaled to legs when t is just below 1, so the index is held to the last
    // leg. With param 3 and t = 0.5, scaled is 1.5, which is leg 1 at local 0.5, running
    // backwards.
    const int index = std::min(legs - 1, static_cast<int>(scaled));
    const float local = leg(scaled - static_cast<float>(index));
    return index % 2 == 0 ? local : 1 - local;
}

float Identity(float t) {
    return t;
}

// Must keep the order of the Ease enumerators, since both conversions use the index as the value.
constexpr std::array<std::string_view, 12> kNames = {
    "Default", "Linear",  "QuadIn",    "QuadOut", "QuadInOut", "SineInOut",
    "BackIn",  "BackOut", "BounceOut", "Flash",   "FlashIn",   "FlashOut"};

}  // namespace

float Evaluate(Ease ease, float t, float param) {
    if (!(t > 0)) return 0;  // also maps NaN to the start
    if (t >= 1 && ease != Ease::Flash && ease != Ease::FlashIn && ease != Ease::FlashOut) return 1;
    const float s = std::isnan(param) ? kBackOvershoot : param;
    switch (ease) {
        case Ease::Default:
        case Ease::QuadOut:
            return QuadOut(t);
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return QuadIn(t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::BackIn:
            return t * t * ((s + 1) * t - s);
        case Ease::BackOut: {
            const float u = t - 1;
            // BackIn mirrored in time and value: at t = 0.5 BackIn gives about -0.088 and this
            // gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::Flash:
            return FlashCurve(t, param, Identity);
        case Ease::FlashIn:
            return FlashCurve(t, param, QuadIn);
        case Ease::FlashOut:
            return FlashCurve(t, param, QuadOut);
    }
    return t;
}

std::string_view ToString(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Ease> EaseFromString(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace sg::platform
