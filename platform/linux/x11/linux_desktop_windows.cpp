#include "linux/x11/linux_desktop_windows.hpp"

#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/window_facts.hpp"
#include "linux/x11/window_requests.hpp"

#include <algorithm>
#include <cmath>

namespace orvik::linux_desktop {

namespace {

constexpr double frameTolerance = 2;

bool holds(const Rect& frame, Point point) {
    return point.x >= frame.x && point.x < frame.x + frame.width && point.y >= frame.y &&
           point.y < frame.y + frame.height;
}

bool nearlyEqual(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) <= frameTolerance && std::abs(a.y - b.y) <= frameTolerance &&
           std::abs(a.width - b.width) <= frameTolerance &&
           std::abs(a.height - b.height) <= frameTolerance;
}

const std::string& titleOf(const XWindowFacts& facts) {
    return facts.netWmName.empty() ? facts.wmName : facts.netWmName;
}

} // namespace

LinuxDesktopWindows::LinuxDesktopWindows(WindowServerConnection& connection,
                                         DesktopGeneration& generation)
    : connection_(connection), generation_(generation) {}

// The topmost viewable window at the point decides, even when its owner is
// unknown: a window further down is covered there.
std::optional<pid_t> LinuxDesktopWindows::ownerAt(Point point) {
    auto x = connection_.access();
    for (const auto& window : stackedWindows(x)) {
        if (window.facts.viewable && holds(window.frame(), point)) {
            const pid_t owner = window.owner();
            return owner ? std::optional<pid_t>(owner) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> LinuxDesktopWindows::windowMatching(pid_t pid, const Rect& frame,
                                                                 const std::string& title) {
    std::vector<StackedWindow> windows;
    {
        auto x = connection_.access();
        windows = stackedWindows(x);
    }
    std::erase_if(windows, [&](const StackedWindow& window) { return window.owner() != pid; });
    for (const auto& window : windows)
        if (nearlyEqual(window.frame(), frame))
            return window.facts.window;
    std::optional<std::uint32_t> titled;
    for (const auto& window : windows) {
        if (titleOf(window.facts) != title)
            continue;
        if (titled)
            return std::nullopt; // more than one: no way to tell them apart
        titled = window.facts.window;
    }
    return titled;
}

std::string LinuxDesktopWindows::title(std::uint32_t window) {
    auto x = connection_.access();
    for (const char* property : {x_atom::netWmName, x_atom::wmName}) {
        auto text = textProperty(x.display(), window, x.atom(property));
        if (text && !text->empty())
            return *text;
    }
    return {};
}

bool LinuxDesktopWindows::isHidden(std::uint32_t window) {
    auto x = connection_.access();
    auto states = itemsProperty(x.display(), window, x.atom(x_atom::state));
    const auto hidden = x.atom(x_atom::stateHidden);
    return states && std::find(states->begin(), states->end(), hidden) != states->end();
}

std::optional<pid_t> LinuxDesktopWindows::activeWindowOwner() {
    auto x = connection_.access();
    auto active = activeWindow(x);
    if (!active)
        return std::nullopt;
    auto facts = windowFacts(x, *active);
    if (!facts || facts->owner() == 0)
        return std::nullopt;
    return facts->owner();
}

std::optional<ClientGeometry> LinuxDesktopWindows::clientGeometry(std::uint32_t window) {
    auto x = connection_.access();
    return linux_desktop::clientGeometry(x, window);
}

bool LinuxDesktopWindows::activate(std::uint32_t window) {
    auto x = connection_.access();
    const bool sent = activateWindow(x, window);
    generation_.advance();
    return sent;
}

bool LinuxDesktopWindows::minimize(std::uint32_t window) {
    auto x = connection_.access();
    const bool sent = minimizeWindow(x, window);
    generation_.advance();
    return sent;
}

} // namespace orvik::linux_desktop
