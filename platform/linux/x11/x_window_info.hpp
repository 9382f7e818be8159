#pragma once

#include "platform/geometry.hpp"
#include "platform/window_info.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// The borders a window manager draws around a client (_NET_FRAME_EXTENTS).
struct FrameExtents {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// What X and the window manager tell about one client window (or one
// override-redirect window, such as an open menu, standing for itself).
struct XWindowFacts {
    std::uint32_t window = 0;
    // The client's area in root coordinates, without the frame.
    Rect clientBounds;
    std::optional<FrameExtents> frameExtents;
    // The frame (or the window itself) is viewable.
    bool viewable = false;
    bool overrideRedirect = false;
    // Owner: _NET_WM_PID, else the X resource extension's client pid (0: unknown).
    std::uint32_t netWmPid = 0;
    std::uint32_t resourcePid = 0;
    // Owner names, best first: the accessibility application's name, the
    // WM_CLASS class, /proc/PID/comm.
    std::string accessibleName;
    std::string wmClass;
    std::string processName;
    // Titles: _NET_WM_NAME, else WM_NAME.
    std::string netWmName;
    std::string wmName;
    // Atom names of _NET_WM_WINDOW_TYPE and _NET_WM_STATE.
    std::vector<std::string> windowTypes;
    std::vector<std::string> states;
    // _NET_WM_WINDOW_OPACITY, 0xffffffff being opaque.
    std::optional<std::uint32_t> opacity;
};

// The window-list entry of one window; what its facts do not tell is left absent.
platform::WindowInfo windowInfo(const XWindowFacts& facts);

// The window layer: 0 normal windows and dialogs, 3 kept above, 20 docks, 101
// menus, tooltips, notifications and untyped override-redirect windows.
std::int64_t windowLayer(const XWindowFacts& facts);

} // namespace orvik::linux_desktop
