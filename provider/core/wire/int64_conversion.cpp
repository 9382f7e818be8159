#include "core/wire/int64_conversion.hpp"

#include <cmath>

namespace orvik::core {

std::optional<std::int64_t> truncatedInt64(double value) {
    // Both bounds are powers of two and therefore exact doubles; NaN fails
    // both comparisons and infinities fall outside them.
    constexpr double lowest = -0x1p63;
    constexpr double pastHighest = 0x1p63;
    const double truncated = std::trunc(value);
    if (!(truncated >= lowest && truncated < pastHighest)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(truncated);
}

} // namespace orvik::core
