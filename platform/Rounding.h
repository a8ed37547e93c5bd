#pragma once

#include <cmath>

namespace quillon::platform {

// Rounds to the nearest whole number and a half to the even one (2.5 to 2, 3.5 to 4), as the
// programs have always converted numbers, whatever rounding mode the process runs in.
inline double roundHalfToEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace quillon::platform
