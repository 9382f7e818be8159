#pragma once

#include "core/actions/mouse_button_selection.hpp"
#include "core/params/validated.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// The rules for numeric and enumerated action arguments. An absent value
// takes the default where a rule has one.
namespace ActionArgumentValidation {

// A finite number above 0, truncated toward zero (so 0.5 gives 0). Otherwise
// "<name> must be a positive integer".
Validated<std::int64_t> positiveInteger(std::optional<double> value, std::int64_t defaultValue,
                                        std::string_view name);

// A finite number above 0, unchanged. Otherwise "<name> must be a positive
// number".
Validated<double> positiveNumber(std::optional<double> value, double defaultValue,
                                 std::string_view name);

// "left" (also when absent), "right" or "middle", exactly. Otherwise
// "unsupported mouse button '<value>'".
Validated<MouseButtonSelection> mouseButton(const std::optional<std::string>& value);

// "up", "down", "left" or "right", exactly. Otherwise "unsupported scroll
// direction: <value>".
Validated<std::string> scrollDirection(std::string_view value);

} // namespace ActionArgumentValidation

} // namespace orvik::core
