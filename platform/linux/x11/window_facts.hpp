#pragma once

#include "linux/accessible_applications.hpp"
#include "linux/x11/client_geometry.hpp"
#include "linux/x11/window_server_connection.hpp"
#include "linux/x11/x_window_info.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// One window of the stacking order with what X knows about it. The owner's
// accessibility name and process name are left for the caller to add after
// it has let go of the connection.
struct StackedWindow {
    XWindowFacts facts;
    // The child of the root that shows it: the window manager's frame, or the window itself.
    Window topLevel = None;
    // Listed in _NET_CLIENT_LIST (a window the window manager manages).
    bool managed = false;
    std::string gtkApplicationId;
    // Owner pid: _NET_WM_PID, else the X resource extension's; 0 when unknown.
    pid_t owner() const {
        return static_cast<pid_t>(facts.netWmPid ? facts.netWmPid : facts.resourcePid);
    }
    // The frame in root coordinates (the client plus _NET_FRAME_EXTENTS).
    Rect frame() const;
};

// Whether an EWMH window manager runs (_NET_SUPPORTING_WM_CHECK names a live window).
bool windowManagerRuns(WindowServerConnection::Access& x);

// The windows of the desktop, front to back: each managed client (through its
// frame's place in the stacking order, listed even when not viewable, e.g.
// minimised), and each viewable override-redirect window with an owner pid
// (an open menu) standing for itself. Without a window manager, the root's
// viewable children stand for themselves.
std::vector<StackedWindow> stackedWindows(WindowServerConnection::Access& x);

// The facts of one client (or override-redirect) window; absent when it is gone.
std::optional<StackedWindow> windowFacts(WindowServerConnection::Access& x, Window window);

// A property of four margins (left, right, top, bottom), such as
// _NET_FRAME_EXTENTS; absent when the window lacks it or it holds other than four.
std::optional<FrameExtents> extentsProperty(WindowServerConnection::Access& x, Window window,
                                            const char* property);

// Where the window lies and its _GTK_FRAME_EXTENTS; absent when it is gone.
std::optional<ClientGeometry> clientGeometry(WindowServerConnection::Access& x, Window window);

// Fills in the owners' accessibility names (asked of `applications` once, when
// given) and process names. Called without the connection: the source may block.
void addOwnerNames(std::vector<StackedWindow>& windows, const AccessibleApplications& applications);

// The window _NET_ACTIVE_WINDOW names; absent when none is active.
std::optional<Window> activeWindow(WindowServerConnection::Access& x);

} // namespace orvik::linux_desktop
