#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvik::core {

// The mouse button a click uses.
enum class MouseButtonSelection { left, right, middle };

// Every button, in the order the protocol lists them.
inline constexpr std::array<MouseButtonSelection, 3> allMouseButtons{
    MouseButtonSelection::left, MouseButtonSelection::right, MouseButtonSelection::middle};

// The button's protocol name: "left", "right" or "middle".
std::string_view rawValue(MouseButtonSelection button);

// The button whose protocol name is exactly `name` (case-sensitive).
std::optional<MouseButtonSelection> mouseButtonNamed(std::string_view name);

// Whether an element can be clicked with this button through an accessibility
// action (press for left, show-menu for right); a middle click never can.
bool hasAccessibilityAction(MouseButtonSelection button);

} // namespace orvik::core
