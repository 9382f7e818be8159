#include "core/wire/int64_conversion.hpp"

#include "core/wire/bounded_integer.hpp"

namespace orvik::core {

std::optional<std::int64_t> truncatedInt64(double value) {
    return boundedInteger<std::int64_t>(value);
}

} // namespace orvik::core
