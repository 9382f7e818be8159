#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace orvik::core {

// The integer of type T whose value is `value` truncated toward zero (3.9
// gives 3, -2.7 gives -2), or nothing when that value is not representable in
// T: NaN, infinities and values out of range. Never undefined behaviour.
template <std::integral T> std::optional<T> boundedInteger(double value) {
    // T's bounds are -2^digits (signed) or 0, and 2^digits - 1; both -2^digits
    // and 2^digits are exact doubles, while the largest value of a 64-bit type
    // is not. NaN fails both comparisons.
    constexpr int digits = std::numeric_limits<T>::digits;
    const double pastHighest = std::ldexp(1.0, digits);
    const double lowest = std::is_signed_v<T> ? -pastHighest : 0.0;
    const double truncated = std::trunc(value);
    if (!(truncated >= lowest && truncated < pastHighest)) {
        return std::nullopt;
    }
    return static_cast<T>(truncated);
}

// The integer of type T equal to `value`, only when `value` is a whole number
// in T's range; a fraction, NaN, an infinity or an out-of-range number gives
// nothing. For platform numbers that denote identifiers (window numbers,
// process ids), where a fraction means the value is not what it claims to be.
template <std::integral T> std::optional<T> wholeInteger(double value) {
    if (std::trunc(value) != value) {
        return std::nullopt;
    }
    return boundedInteger<T>(value);
}

} // namespace orvik::core
