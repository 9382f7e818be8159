#pragma once

#include <cstdint>
#include <optional>

namespace orvik::core {

// Truncates toward zero (3.9 gives 3, -2.7 gives -2) and returns the result
// when it fits a signed 64-bit integer exactly. -2^63 fits; 2^63, which is
// what 9223372036854775807 becomes as a double, does not. Non-finite values
// never fit.
std::optional<std::int64_t> truncatedInt64(double value);

} // namespace orvik::core
