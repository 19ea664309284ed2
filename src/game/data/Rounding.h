// Rounding of shown and saved values: to a number of decimals, ties to even.
#pragma once

#include <cfenv>
#include <cmath>

namespace sg {

/// `value` rounded to `decimals` places with ties to even, computed in double precision (the
/// default floating-point rounding mode, which the game never changes, makes nearbyint round
/// ties to even).
inline double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

inline float RoundHalfEven(float value, int decimals) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(value), decimals));
}

}  // namespace sg
