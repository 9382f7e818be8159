#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::core {

// Truncates toward zero (3.9 gives 3, -2.7 gives -2) and returns the result
// when it fits a signed 64-bit integer exactly. -2^63 fits; 2^63, which is
// what 9223372036854775807 becomes as a double, does not. Non-finite values
// never fit.
std::optional<std::int64_t> truncatedInt64(double value);

// The value of a JSON number literal (as the JSON grammar allows it, which
// the caller has checked) when that exact value is an integer in the signed
// 64-bit range. Decided on the digits, never on a rounded double: "1.0",
// "1e2" and "-9223372036854775808" fit; "1.5", "1.0000000000000000001",
// "9223372036854775808" and "-9223372036854775809" do not.
std::optional<std::int64_t> exactInt64(std::string_view jsonNumberLiteral);

} // namespace orvik::core
