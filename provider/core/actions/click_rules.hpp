#pragma once

#include "core/actions/action_argument_validation.hpp"
#include "core/actions/mouse_button_selection.hpp"

#include <cstdint>
#include <optional>

namespace orvik::core {

// The click count: a positive integer, 1 when absent, at most the three
// presses a synthetic click delivers ("clickCount must be at most 3").
Validated<std::int64_t> clickCountArgument(std::optional<double> value);

// Whether clicking an element may use its accessibility action: a single
// click without modifiers, with a button that has one. Everything else is
// delivered as synthetic mouse events.
bool clickMayUseAccessibilityAction(bool hasModifiers, std::int64_t clickCount,
                                    MouseButtonSelection button);

} // namespace orvik::core
