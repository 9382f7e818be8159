#include "app/windows/platform_numbers.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace orvik::app {

namespace {

template <typename T> std::optional<T> exactly(const platform::Value& value) {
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

} // namespace

std::optional<std::int64_t> integerValue(const platform::Value& value) {
    return exactly<std::int64_t>(value);
}

std::optional<std::int32_t> int32Value(const platform::Value& value) {
    return exactly<std::int32_t>(value);
}

std::optional<std::uint32_t> uint32Value(const platform::Value& value) {
    return exactly<std::uint32_t>(value);
}

std::optional<double> numberValue(const platform::Value& value) {
    return value.number();
}

} // namespace orvik::app
