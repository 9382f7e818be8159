/*
 * Maps mouse buttons to their protocol names and back.
 */
#include "core/actions/mouse_button_selection.hpp"

#include <algorithm>

namespace orvik::core {

std::string_view rawValue(MouseButtonSelection button) {
    switch (button) {
    case MouseButtonSelection::left:
        return "left";
    case MouseButtonSelection::right:
        return "right";
    case MouseButtonSelection::middle:
        return "middle";
    }
    // Reached only by a value outside the enumerators.
    return "left";
}

std::optional<MouseButtonSelection> mouseButtonNamed(std::string_view name) {
    // rawValue serves as the projection, so the names are spelled in one place; a new button must
    // also be added to allMouseButtons to be found here.
    const auto found = std::ranges::find(allMouseButtons, name, rawValue);
    if (found == allMouseButtons.end()) {
        return std::nullopt;
    }
    return *found;
}

bool hasAccessibilityAction(MouseButtonSelection button) {
    return button != MouseButtonSelection::middle;
}

} // namespace orvik::core
