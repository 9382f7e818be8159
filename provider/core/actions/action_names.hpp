#pragma once

#include "core/actions/mouse_button_selection.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::core {

// Whether `names` holds `name`, ignoring case (applications differ in how
// they spell action names).
bool offersAction(const std::vector<std::string>& names, std::string_view name);

// The first of an element's raw action names that the agent's `requested`
// name denotes: the words the outline shows for it ("scroll up") or the raw
// name itself, either ignoring case.
std::optional<std::string> matchingSecondaryAction(const std::vector<std::string>& actions,
                                                   std::string_view requested);

// The accessibility actions that click an element with `button`, in the order
// to try them: show-menu for the right button; press, confirm, open for the
// left; none for the middle one.
std::vector<std::string_view> clickActionCandidates(MouseButtonSelection button);

} // namespace orvik::core
