#pragma once

#include "core/params/validated.hpp"
#include "core/wire/json_value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// Readers of request parameters shared by every method, so that a parameter
// is accepted and refused the same way everywhere. A refusal is kept in the
// Validated answer and becomes a ProviderError of code "invalid_argument"
// when the value is asked for.

// A non-empty string, returned unchanged (no trimming). Absent, empty or of
// another kind: "missing <key>".
Validated<std::string> requiredString(const Params& params, std::string_view key);

// A finite number, returned unchanged. Absent or of another kind:
// "missing <key>".
Validated<double> requiredNumber(const Params& params, std::string_view key);

// requiredNumber truncated toward zero; "<key> is out of range" when the
// result does not fit a signed 64-bit integer.
Validated<std::int64_t> requiredInteger(const Params& params, std::string_view key);

// Like requiredInteger, but a value that is absent or not a number gives no
// value instead of a refusal. A number that does not fit is still refused
// with "<key> is out of range".
Validated<std::optional<std::int64_t>> optionalInteger(const Params& params, std::string_view key);

// Optional values of one JSON kind: a value of any other kind counts as
// absent, and none of these fail.
std::optional<bool> optionalBoolean(const Params& params, std::string_view key);
std::optional<std::string> optionalString(const Params& params, std::string_view key);
std::optional<double> optionalNumber(const Params& params, std::string_view key);

} // namespace orvik::core
