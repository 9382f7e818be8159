#pragma once

#include <string_view>

namespace orvik::core {

// The protocol's error codes. Every failure that reaches the agent carries
// one of them; the wire text is the snake_case name.
enum class ErrorCode {
    permissionDenied,
    invalidArgument,
    accessibilityError,
    appNotFound,
    appBlocked,
    windowNotFound,
    windowNotFocused,
    elementNotFound,
    elementNotClickable,
    actionNotSupported,
    valueNotSettable,
    actionTimeout,
};

// The code as it travels in an error object, e.g. "invalid_argument".
std::string_view wireText(ErrorCode code);

} // namespace orvik::core
