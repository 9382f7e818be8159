#include "core/wire/error_code.hpp"

namespace orvik::core {

std::string_view wireText(ErrorCode code) {
    switch (code) {
    case ErrorCode::permissionDenied:
        return "permission_denied";
    case ErrorCode::invalidArgument:
        return "invalid_argument";
    case ErrorCode::accessibilityError:
        return "accessibility_error";
    case ErrorCode::appNotFound:
        return "app_not_found";
    case ErrorCode::appBlocked:
        return "app_blocked";
    case ErrorCode::windowNotFound:
        return "window_not_found";
    case ErrorCode::windowNotFocused:
        return "window_not_focused";
    case ErrorCode::elementNotFound:
        return "element_not_found";
    case ErrorCode::elementNotClickable:
        return "element_not_clickable";
    case ErrorCode::actionNotSupported:
        return "action_not_supported";
    case ErrorCode::valueNotSettable:
        return "value_not_settable";
    case ErrorCode::actionTimeout:
        return "action_timeout";
    }
    return "accessibility_error";
}

} // namespace orvik::core
