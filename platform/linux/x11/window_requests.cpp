/*
 * Activates, raises, minimises or shows a client window after checking that it still exists. Where
 * a window manager runs, activating, raising and showing become EWMH messages to it; minimising
 * goes through XIconifyWindow in either case. A true result means the request went out, not that
 * the window has changed.
 */
#include "linux/x11/window_requests.hpp"

#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/window_facts.hpp"

#include <X11/Xutil.h>

namespace orvik::linux_desktop {

namespace {

constexpr long sourcePager = 2;

bool exists(WindowServerConnection::Access& x, Window window) {
    XWindowAttributes attributes;
    return window != None && XGetWindowAttributes(x.display(), window, &attributes);
}

} // namespace

bool activateWindow(WindowServerConnection::Access& x, Window window) {
    if (!exists(x, window))
        return false;
    if (windowManagerRuns(x))
        return sendToWindowManager(x.display(), window, x.atom(x_atom::activeWindow),
                                   {sourcePager, CurrentTime, 0, 0, 0});
    XMapRaised(x.display(), window);
    // Mapping has to come first: focusing a window that is not viewable is an X error.
    XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
    XFlush(x.display());
    return true;
}

bool raiseWindow(WindowServerConnection::Access& x, Window window) {
    if (!exists(x, window))
        return false;
    // With None as the sibling, Above refers to the whole stack rather than to one window.
    if (windowManagerRuns(x))
        return sendToWindowManager(x.display(), window, x.atom(x_atom::restackWindow),
                                   {sourcePager, None, Above, 0, 0});
    XRaiseWindow(x.display(), window);
    XFlush(x.display());
    return true;
}

bool minimizeWindow(WindowServerConnection::Access& x, Window window) {
    if (!exists(x, window))
        return false;
    const bool sent = XIconifyWindow(x.display(), window, DefaultScreen(x.display())) != 0;
    XFlush(x.display());
    return sent;
}

bool unhideWindow(WindowServerConnection::Access& x, Window window) {
    if (!exists(x, window))
        return false;
    // Through a window manager, showing also asks for the focus; the direct way below only maps
    // the window.
    if (windowManagerRuns(x))
        return activateWindow(x, window);
    XMapWindow(x.display(), window);
    XFlush(x.display());
    return true;
}

} // namespace orvik::linux_desktop
