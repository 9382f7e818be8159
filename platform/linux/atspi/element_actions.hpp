#pragma once

#include "linux/atspi/service_context.hpp"

#include <string>
#include <vector>

namespace orvik::linux_desktop {

// The accessibility actions of an object: its toolkit's actions by their
// accessibility names, and raising for windows.
platform::AXResult<std::vector<std::string>> actionNamesOf(ServiceContext& context,
                                                           AccessibleObject& object);
platform::AXError performActionOn(ServiceContext& context, AccessibleObject& object,
                                  const std::string& action);

} // namespace orvik::linux_desktop
