#pragma once

// What the accessibility service needs of the X windows: which application is
// on top at a point, which X window an accessibility window is, its title,
// state and place, and the window manager's requests. The X window service
// implements it; the accessibility service is handed one at construction, so
// each keeps to its own connections.

#include "linux/x11/client_geometry.hpp"
#include "platform/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;

    // The owner of the topmost viewable window containing a root point.
    virtual std::optional<pid_t> ownerAt(Point point) = 0;
    // The client window (XID) of `pid` whose frame equals `frame` within 2
    // pixels, else the only window of `pid` titled `title`; absent otherwise.
    virtual std::optional<std::uint32_t> windowMatching(pid_t pid, const Rect& frame,
                                                        const std::string& title) = 0;
    // _NET_WM_NAME, else WM_NAME; empty when the window has neither or is gone.
    virtual std::string title(std::uint32_t window) = 0;
    // The window carries _NET_WM_STATE_HIDDEN (minimised).
    virtual bool isHidden(std::uint32_t window) = 0;
    // The owner of _NET_ACTIVE_WINDOW; absent without an active window.
    virtual std::optional<pid_t> activeWindowOwner() = 0;
    // Where the client window lies and the margins GTK declares in it;
    // absent when the window is gone.
    virtual std::optional<ClientGeometry> clientGeometry(std::uint32_t window) = 0;

    // Requests to the window manager; false when the window is gone or the
    // request could not be sent.
    virtual bool activate(std::uint32_t window) = 0;
    virtual bool minimize(std::uint32_t window) = 0;
};

} // namespace orvik::linux_desktop
