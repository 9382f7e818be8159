#include "core/actions/action_argument_validation.hpp"

#include "core/wire/bounded_integer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvik::core {

namespace ActionArgumentValidation {

namespace {

bool finiteAndPositive(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

Validated<std::int64_t> positiveInteger(std::optional<double> value, std::int64_t defaultValue,
                                        std::string_view name) {
    if (!value) {
        return defaultValue;
    }
    if (finiteAndPositive(*value)) {
        if (const auto integer = boundedInteger<std::int64_t>(*value)) {
            return *integer;
        }
    }
    return ActionArgumentValidationError{std::string(name) + " must be a positive integer"};
}

Validated<double> positiveNumber(std::optional<double> value, double defaultValue,
                                 std::string_view name) {
    if (!value) {
        return defaultValue;
    }
    if (finiteAndPositive(*value)) {
        return *value;
    }
    return ActionArgumentValidationError{std::string(name) + " must be a positive number"};
}

Validated<MouseButtonSelection> mouseButton(const std::optional<std::string>& value) {
    if (!value) {
        return MouseButtonSelection::left;
    }
    if (const auto button = mouseButtonNamed(*value)) {
        return *button;
    }
    return ActionArgumentValidationError{"unsupported mouse button '" + *value + "'"};
}

Validated<std::string> scrollDirection(std::string_view value) {
    constexpr std::array<std::string_view, 4> directions{"up", "down", "left", "right"};
    if (std::ranges::find(directions, value) != directions.end()) {
        return std::string(value);
    }
    return ActionArgumentValidationError{"unsupported scroll direction: " + std::string(value)};
}

} // namespace ActionArgumentValidation

} // namespace orvik::core
