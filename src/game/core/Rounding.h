// Rounding of values that are shown or saved: half to even, in double precision.
#pragma once

#include <cmath>

namespace sg {

/// Rounds `value` to `decimals` places with ties going to the even digit. The value times the
/// scale is rounded in double precision, so a float 0.25 (exact in binary) becomes 0.2 and 0.75
/// becomes 0.8, while a float 0.05 (a little above 0.05 in binary) becomes 0.1. Relies on the
/// default floating-point rounding mode, which the game never changes.
inline double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

/// The same for a float, computed in double precision and stored back as a float.
inline float RoundHalfEven(float value, int decimals) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(value), decimals));
}

}  // namespace sg
