#pragma once

#include "platform/value.hpp"

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <utility>

namespace orvik::platform {

// A platform number as the integer type T, exactly when its value is
// representable there without loss, as the original platform's numbers
// convert: the integer case within T's range, and the floating case when it
// is finite, has no fraction and lies within the range (3.0 reads as 3; 3.5,
// NaN or 2^40 as a 32-bit integer do not read). Every other case is absent.
template <std::integral T> std::optional<T> exactInteger(const Value& value) {
    if (const auto* integer = value.get<std::int64_t>()) {
        if (!std::in_range<T>(*integer))
            return std::nullopt;
        return static_cast<T>(*integer);
    }
    if (const auto* real = value.get<double>()) {
        // Both bounds are exact doubles: the lowest value is 0 or -2^digits,
        // and the first value past the highest is 2^digits.
        const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(std::trunc(*real) == *real && *real >= lowest && *real < past))
            return std::nullopt;
        return static_cast<T>(*real);
    }
    return std::nullopt;
}

} // namespace orvik::platform
