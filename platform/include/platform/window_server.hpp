#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"
#include "platform/window_info.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::platform {

using DisplayId = std::uint32_t;

// The window server: the on-screen window list, window images, the
// screen-recording permission and display geometry.
class WindowServer {
  public:
    virtual ~WindowServer() = default;

    // The on-screen windows, front to back; absent when the list cannot be
    // obtained.
    virtual std::optional<std::vector<WindowInfo>> onScreenWindowList() = 0;
    // The image of exactly one window at its own bounds, frame ignored, best
    // resolution; absent when the window cannot be captured.
    virtual ImageRef windowImage(std::uint32_t windowId) = 0;
    // Whether the window is the focused one with no other normal-layer
    // window in front of it; absent when the server cannot tell.
    virtual std::optional<bool> isInFrontAndFocused(std::uint32_t windowId) = 0;

    // Whether screen recording is granted; never prompts.
    virtual bool preflightScreenCaptureAccess() = 0;
    // Asks the system to prompt for screen recording; answers the current grant.
    virtual bool requestScreenCaptureAccess() = 0;

    // While held, one observation of the desktop is under way: a backend may
    // answer every reading of its windows from one reading per change it
    // makes to the desktop, so that the observation's steps agree and do not
    // each read them again. Holding changes nothing by default.
    virtual void holdWindowReadings(bool held) { (void)held; }

    virtual DisplayId mainDisplay() = 0;
    // Bounds of a display in global coordinates; a zero rectangle for an unknown display.
    virtual Rect displayBounds(DisplayId display) = 0;
};

} // namespace orvik::platform
