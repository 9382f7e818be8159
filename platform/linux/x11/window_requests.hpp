#pragma once

#include "linux/x11/window_server_connection.hpp"

namespace orvik::linux_desktop {

// Requests that change which window is in front. With an EWMH window manager
// they are messages to it (source 2: a pager, which window managers obey
// without focus-stealing checks); without one the windows are raised and
// focused directly. Each answers false when the window is gone.

// Brings a client window to the front and gives it the focus.
bool activateWindow(WindowServerConnection::Access& x, Window window);
// Raises a client window without focusing it.
bool raiseWindow(WindowServerConnection::Access& x, Window window);
// Minimises a client window (ICCCM iconic state through the window manager).
bool minimizeWindow(WindowServerConnection::Access& x, Window window);
// Shows a minimised client window again.
bool unhideWindow(WindowServerConnection::Access& x, Window window);

} // namespace orvik::linux_desktop
