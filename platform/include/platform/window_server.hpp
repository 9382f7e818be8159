#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"
#include "platform/value.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::platform {

// Keys of the window-list dictionaries, with the window server's own names.
namespace window_key {
inline constexpr const char* ownerPid = "kCGWindowOwnerPID";
inline constexpr const char* number = "kCGWindowNumber";
inline constexpr const char* layer = "kCGWindowLayer";
inline constexpr const char* bounds = "kCGWindowBounds";
inline constexpr const char* alpha = "kCGWindowAlpha";
inline constexpr const char* sharingState = "kCGWindowSharingState";
inline constexpr const char* isOnscreen = "kCGWindowIsOnscreen";
inline constexpr const char* name = "kCGWindowName";
inline constexpr const char* ownerName = "kCGWindowOwnerName";
} // namespace window_key

// Keys of a bounds dictionary.
namespace bounds_key {
inline constexpr const char* x = "X";
inline constexpr const char* y = "Y";
inline constexpr const char* width = "Width";
inline constexpr const char* height = "Height";
} // namespace bounds_key

using DisplayId = std::uint32_t;

// The window server: the on-screen window list, window images, the
// screen-recording permission and display geometry.
class WindowServer {
  public:
    virtual ~WindowServer() = default;

    // The on-screen windows, front to back, each a dictionary keyed as above;
    // absent when the list cannot be obtained. Entries are handed out as the
    // server has them, so any key may be missing or of another type.
    virtual std::optional<std::vector<Dictionary>> onScreenWindowList() = 0;
    // The image of exactly one window at its own bounds, frame ignored, best
    // resolution; absent when the window cannot be captured.
    virtual ImageRef windowImage(std::uint32_t windowId) = 0;

    // Whether screen recording is granted; never prompts.
    virtual bool preflightScreenCaptureAccess() = 0;
    // Asks the system to prompt for screen recording; answers the current grant.
    virtual bool requestScreenCaptureAccess() = 0;

    virtual DisplayId mainDisplay() = 0;
    // Bounds of a display in global coordinates; a zero rectangle for an unknown display.
    virtual Rect displayBounds(DisplayId display) = 0;
};

} // namespace orvik::platform
