// Rounding of values that are shown or saved: half to even, in double precision.
#pragma once

#include <cmath>

namespace sg {

/// Rounds `value` to `decimals` places with ties going to the even digit. The scaled value is
/// rounded in double precision, so a float 0.25 (exact in binary) becomes 0.2 and 0.75 becomes
/// 0.8. Relies on the default floating-point rounding mode, which the game never changes.
inline double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

}  // namespace sg
