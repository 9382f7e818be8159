#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// The integer a decimal text denotes exactly: plain ("-42", "+7"), with a
// fraction of zeros ("7.0", "-0.00"), or with an exponent ("12e2", "1.5e1",
// "100e-2"). A text whose value has a fraction ("1.5", "1e-1"), needs more
// than 19 digits, or falls outside the signed 64-bit range is no integer. The
// digit count is checked before any digits are built, so a huge exponent costs
// nothing.
std::optional<std::int64_t> parseIntegerText(std::string_view text);

// The double a decimal text denotes: an optional sign, digits with an optional
// point (".5" and "5." included) and an optional exponent. Hexadecimal,
// "inf", "nan" and anything else are refused, and so is a value too large for
// a double; a value too small to represent reads as zero.
std::optional<double> parseDecimalDouble(std::string_view text);

// The shortest decimal text that reads back as the same double, always with a
// point or an exponent (2 is "2.0"): plain digits from 1e-4 up to 2^53, an
// exponent beyond ("1e+20", "1e-05").
std::string doublePreviewText(double value);

} // namespace orvik::core
