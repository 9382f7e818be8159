#pragma once

#include "linux/x11/screen_frames.hpp"
#include "linux/x11/window_server_connection.hpp"

#include <vector>

namespace orvik::linux_desktop {

// The XRandR monitors of the root window, in the server's order.
std::vector<Monitor> readMonitors(WindowServerConnection::Access& x);

} // namespace orvik::linux_desktop
