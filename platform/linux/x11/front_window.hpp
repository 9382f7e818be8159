#pragma once

#include "linux/x11/window_server_connection.hpp"

#include <optional>

namespace orvik::linux_desktop {

// Whether the client window is the active one (_NET_ACTIVE_WINDOW), shows
// (viewable, not minimised), and no other showing normal-layer client lies
// above it in the window manager's stacking order
// (_NET_CLIENT_LIST_STACKING). Absent without an EWMH window manager that
// keeps that order, since nothing else tells what is in front.
std::optional<bool> isInFrontAndFocused(WindowServerConnection::Access& x, Window window);

} // namespace orvik::linux_desktop
