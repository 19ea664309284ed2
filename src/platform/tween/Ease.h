// Easing curves for tweens: map the linear progress of a tween in [0, 1] to the eased progress.
//
// The curves and their parameter (the `param` argument; NaN means "the curve's default"):
//   Default    the house default, QuadOut: fast start, gentle arrival (what the common tween
//              libraries use by default, so "default easing" everywhere in the game means this)
//   Linear     t
//   QuadIn / QuadOut / QuadInOut, SineInOut
//   BackIn     pulls back before leaving (dips below 0); param = overshoot, default 1.70158
//   BackOut    overshoots the end, then settles; param = overshoot, default 1.70158
//   BounceOut  arrives and bounces three times with shrinking hops
//   Flash      param = number of flashes n (default 1, rounded, at least 1). The time is cut into
//              n equal legs that alternately go start->end and end->start, linearly. An odd n
//              ends on the end value, an even n on the start value (so a flash of 2 goes to the
//              end value and back).
//   FlashIn / FlashOut   the same legs, each eased in (accelerating) / out (decelerating); FlashOut
//              is the one that "flashes towards the end".
// Every curve gives exactly 0 at t = 0; every curve except an even flash gives exactly 1 at t = 1.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

namespace sg::platform {

enum class Ease {
    Default,
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    SineInOut,
    BackIn,
    BackOut,
    BounceOut,
    Flash,
    FlashIn,
    FlashOut,
};

inline constexpr float kEaseDefaultParam = std::numeric_limits<float>::quiet_NaN();

/// Eased progress for the linear progress `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t, float param = kEaseDefaultParam);

/// The enumeration value's name ("BounceOut"), and back (content files name easings).
std::string_view ToString(Ease ease);
std::optional<Ease> EaseFromString(std::string_view name);

}  // namespace sg::platform
