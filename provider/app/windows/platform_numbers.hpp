#pragma once

#include "platform/value.hpp"

#include <cstdint>
#include <optional>

namespace orvik::app {

// How the platform's dynamically typed numbers are read. A platform number
// is either the integer or the floating case of platform::Value; like the
// original platform's numbers, it converts to an integer type exactly when
// its value is representable there without loss:
//  - "an integer" (64-bit signed), "a 32-bit integer" (signed) and a window
//    number (unsigned 32-bit) accept the integer case within the type's
//    range, and the floating case when it is finite, has no fraction and
//    lies within the range (3.0 reads as 3; 3.5, NaN or 2^40 as a 32-bit
//    integer do not read);
//  - "a number" (a double) accepts either case, the integer case converted.
// Booleans, strings and every other case are not numbers.
std::optional<std::int64_t> integerValue(const platform::Value& value);
std::optional<std::int32_t> int32Value(const platform::Value& value);
std::optional<std::uint32_t> uint32Value(const platform::Value& value);
std::optional<double> numberValue(const platform::Value& value);

} // namespace orvik::app
