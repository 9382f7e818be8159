/*
 * Turns monitors in root coordinates, where y grows downwards, into a screen list where y grows
 * upwards. The primary monitor is found first, because its height is the reference for every flip,
 * and the work area is cut to each monitor while both are still in root coordinates.
 */
#include "linux/x11/screen_frames.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

namespace {

std::optional<Rect> intersection(Rect a, Rect b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge do not meet, so a monitor beside the work area keeps its
    // whole bounds as visible frame.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return Rect{left, top, right - left, bottom - top};
}

} // namespace

std::optional<std::size_t> primaryMonitor(std::span<const Monitor> monitors) {
    if (monitors.empty()) {
        return std::nullopt;
    }
    auto primary = std::find_if(monitors.begin(), monitors.end(),
                                [](const Monitor& monitor) { return monitor.primary; });
    return primary == monitors.end() ? 0 : static_cast<std::size_t>(primary - monitors.begin());
}

Rect flipToBottomLeft(Rect rect, double primaryHeight) {
    // With a primary height of 1080, a rectangle at y 100 and 200 high lands at 780; a monitor
    // 1024 high right below the primary lands at -1024.
    return {rect.x, primaryHeight - (rect.y + rect.height), rect.width, rect.height};
}

std::vector<platform::Screen> screensFromMonitors(std::span<const Monitor> monitors,
                                                  std::optional<Rect> workArea,
                                                  double scaleFactor) {
    const auto primary = primaryMonitor(monitors);
    if (!primary) {
        return {};
    }
    const double primaryHeight = monitors[*primary].bounds.height;
    auto screen = [&](std::size_t index) {
        const Rect bounds = monitors[index].bounds;
        const Rect visible =
            (workArea ? intersection(*workArea, bounds) : std::nullopt).value_or(bounds);
        // The number is the index in monitors, not the place in the result: with monitor 1 primary
        // of two, the list carries 1, then 0.
        return platform::Screen{flipToBottomLeft(bounds, primaryHeight),
                                flipToBottomLeft(visible, primaryHeight), scaleFactor,
                                static_cast<std::uint32_t>(index)};
    };
    std::vector<platform::Screen> screens{screen(*primary)};
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (i != *primary) {
            screens.push_back(screen(i));
        }
    }
    return screens;
}

std::optional<std::size_t> monitorHolding(std::span<const Monitor> monitors, Point point) {
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect b = monitors[i].bounds;
        // Right and bottom edges are excluded, so x = 1920 belongs to the monitor that starts
        // there, not the one that ends there.
        if (point.x >= b.x && point.x < b.x + b.width && point.y >= b.y &&
            point.y < b.y + b.height) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace orvik::linux_desktop
