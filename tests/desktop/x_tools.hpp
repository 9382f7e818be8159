#pragma once

// The X facts of the private desktop as the standard X tools (xprop, xwininfo)
// report them, so that tests check the backend against something it did not compute.

#include "desktop/desktop_session.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvik::desktop_test {

// Output of an X tool (in /usr/bin) run on the session's display; throws when it fails.
std::string runXTool(const DesktopSession& session, const std::string& program,
                     const std::vector<std::string>& arguments);

// The numbers of a 32-bit property (CARDINAL, WINDOW); empty when unset.
// `window` 0 reads the root window.
std::vector<std::uint32_t> propertyNumbers(const DesktopSession& session, std::uint32_t window,
                                           const std::string& property);
// The strings of a text property, unquoted; empty when unset.
std::vector<std::string> propertyStrings(const DesktopSession& session, std::uint32_t window,
                                         const std::string& property);
// The atom names of an ATOM property; empty when unset.
std::vector<std::string> propertyAtoms(const DesktopSession& session, std::uint32_t window,
                                       const std::string& property);

struct Geometry {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
// The window's absolute position and size as xwininfo reports them.
Geometry windowGeometry(const DesktopSession& session, std::uint32_t window);
// The frame: xwininfo's geometry grown by _NET_FRAME_EXTENTS.
Geometry frameGeometry(const DesktopSession& session, std::uint32_t window);

// The client window (_NET_CLIENT_LIST) whose _NET_WM_PID is `pid`; throws when none.
std::uint32_t clientWindowOf(const DesktopSession& session, pid_t pid);

// Polls `condition` until it holds or `patience` runs out; answers the last result.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace orvik::desktop_test
