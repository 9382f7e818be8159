#pragma once

#include "linux/dbus/dbus_handles.hpp"

#include <string>

namespace orvik::linux_desktop {

// Opens a private connection to the bus at `address` and registers on it (the
// bus daemon's Hello); null with `error` set when that fails.
ConnectionPtr openBus(const std::string& address, std::string& error);

} // namespace orvik::linux_desktop
