#pragma once

#include "platform/geometry.hpp"
#include "platform/screens.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace orvik::linux_desktop {

// One XRandR monitor: its bounds in root coordinates (top-left origin).
struct Monitor {
    Rect bounds;
    bool primary = false;
};

// The monitor marked primary, else the first (Xvfb marks none); absent without monitors.
std::optional<std::size_t> primaryMonitor(std::span<const Monitor> monitors);

// A root-coordinate rectangle in the screen list's bottom-left convention:
// y' = primaryHeight - (y + height), which takes the primary monitor's top edge
// as y = 0 (so that flipping back with the first screen's height restores root
// coordinates).
Rect flipToBottomLeft(Rect rect, double primaryHeight);

// The screen list: the primary monitor first, frames flipped, each visible
// frame the work area (_NET_WORKAREA) within the monitor (the whole monitor
// without a work area or when they do not meet), screen numbers the monitors'
// indices.
std::vector<platform::Screen> screensFromMonitors(std::span<const Monitor> monitors,
                                                  std::optional<Rect> workArea, double scaleFactor);

// The monitor holding a root-coordinate point; absent when none does.
std::optional<std::size_t> monitorHolding(std::span<const Monitor> monitors, Point point);

} // namespace orvik::linux_desktop
