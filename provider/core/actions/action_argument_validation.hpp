#pragma once

#include "core/actions/mouse_button_selection.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace orvik::core {

// Why a numeric or enumerated action argument was refused; the message goes to
// the agent unchanged.
struct ActionArgumentValidationError {
    std::string message;
    bool operator==(const ActionArgumentValidationError&) const = default;
};

// A validated argument, or the reason it was refused.
template <typename T> class Validated {
  public:
    Validated(T value) : outcome_(std::move(value)) {}
    Validated(ActionArgumentValidationError error) : outcome_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(outcome_); }
    const T* value() const { return std::get_if<T>(&outcome_); }
    const ActionArgumentValidationError* error() const {
        return std::get_if<ActionArgumentValidationError>(&outcome_);
    }

    // The value, or a ProviderError "invalid_argument" with the error's
    // message.
    T orThrow() const;

    bool operator==(const Validated&) const = default;

  private:
    std::variant<T, ActionArgumentValidationError> outcome_;
};

// Throws ProviderError "invalid_argument" with the error's message.
[[noreturn]] void throwInvalidArgument(const ActionArgumentValidationError& error);

template <typename T> T Validated<T>::orThrow() const {
    if (const auto* refused = error()) {
        throwInvalidArgument(*refused);
    }
    return *value();
}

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
