#pragma once

#include "platform/ax_error.hpp"

#include <string_view>

namespace orvik::linux_desktop {

// What a failed D-Bus call was doing: an action call's unknown method means the
// object offers no actions rather than no such attribute.
enum class CallPurpose { attribute, action };

// The accessibility error for a D-Bus error reply (its name and message).
platform::AXError axErrorForDBusError(std::string_view name, std::string_view message,
                                      CallPurpose purpose);

} // namespace orvik::linux_desktop
