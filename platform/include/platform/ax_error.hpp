#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvik::platform {

// The accessibility service's result codes, with the service's own numbers.
enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    invalidUIElementObserver = -25203,
    cannotComplete = -25204,
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    notificationUnsupported = -25207,
    notImplemented = -25208,
    notificationAlreadyRegistered = -25209,
    notificationNotRegistered = -25210,
    apiDisabled = -25211,
    noValue = -25212,
    parameterizedAttributeUnsupported = -25213,
    notEnoughPrecision = -25214,
};

// The outcome of a call that copies something out of the service: its value,
// or the error code it answered. Success always carries the value; a service
// that answers success without one is read by its backend as noValue.
template <typename T> class AXResult {
  public:
    static AXResult ok(T value) { return AXResult(AXError::success, std::move(value)); }
    // `code` names an error; success, a caller's mistake, is kept as failure.
    static AXResult failed(AXError code) {
        assert(code != AXError::success);
        return AXResult(code == AXError::success ? AXError::failure : code, std::nullopt);
    }

    bool succeeded() const { return value_.has_value(); }
    AXError error() const { return error_; }
    // The value on success, empty after a failure.
    const std::optional<T>& value() const& { return value_; }
    std::optional<T> value() && { return std::move(value_); }

  private:
    AXResult(AXError error, std::optional<T> value) : error_(error), value_(std::move(value)) {}

    AXError error_;
    std::optional<T> value_;
};

} // namespace orvik::platform
