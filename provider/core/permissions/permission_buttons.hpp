#pragma once

#include "common/ui/content.hpp"

#include <functional>
#include <string>

namespace orvik::core {

// A push button of the permission interfaces ("Allow", "Done"): white
// semibold title on the accent colour, running `action` when pressed.
ui::Button permissionPushButton(const std::string& title, std::function<void()> action);

} // namespace orvik::core
