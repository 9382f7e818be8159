/*
 * Limits the click count and decides whether a click may go through an accessibility action.
 */
#include "core/actions/click_rules.hpp"

#include "core/actions/synthetic_mouse_click_delivery.hpp"

#include <string>

namespace orvik::core {

Validated<std::int64_t> clickCountArgument(std::optional<double> value) {
    auto count = ActionArgumentValidation::positiveInteger(value, 1, "clickCount");
    // The value is read only after ok(), so an error from positiveInteger passes through
    // unchanged. The limit sees the truncated number: 3.9 passes as 3, 4 is refused.
    if (count.ok() && *count.value() > SyntheticMouseClickDelivery::maxClickCount) {
        return ActionArgumentValidationError{
            "clickCount must be at most " +
            std::to_string(SyntheticMouseClickDelivery::maxClickCount)};
    }
    return count;
}

bool clickMayUseAccessibilityAction(bool hasModifiers, std::int64_t clickCount,
                                    MouseButtonSelection button) {
    return !hasModifiers && clickCount <= 1 && hasAccessibilityAction(button);
}

} // namespace orvik::core
