#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orvik::core {

// Why a request argument was refused; the message goes to the agent
// unchanged, as an "invalid_argument" error.
struct ActionArgumentValidationError {
    std::string message;
    bool operator==(const ActionArgumentValidationError&) const = default;
};

// A decoded argument, or the reason it was refused. A request is decoded as
// a whole when it arrives, but each refusal is reported only where the
// argument is first needed, so that the checks keep their order.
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

} // namespace orvik::core
