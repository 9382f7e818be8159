#pragma once

#include <cstdint>
#include <optional>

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

// The outcome of a call that copies something out of the service: an error
// code and, on success, a value. Success without a value is possible and is
// treated by callers like a failure.
template <typename T> struct AXResult {
    AXError error = AXError::failure;
    std::optional<T> value;

    static AXResult ok(T v) { return {AXError::success, std::move(v)}; }
    static AXResult failed(AXError code) { return {code, std::nullopt}; }
    bool succeeded() const { return error == AXError::success && value.has_value(); }
};

} // namespace orvik::platform
