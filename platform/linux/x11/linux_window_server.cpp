#include "linux/x11/linux_window_server.hpp"

#include "linux/x11/front_window.hpp"
#include "linux/x11/monitors.hpp"
#include "linux/x11/window_facts.hpp"
#include "linux/x11/window_server_connection.hpp"
#include "linux/x11/x_window_info.hpp"

namespace orvik::linux_desktop {

LinuxWindowServer::LinuxWindowServer(WindowServerConnection& connection,
                                     AccessibleApplications applications)
    : connection_(connection), applications_(std::move(applications)) {}

namespace {

std::vector<StackedWindow> stackedOn(WindowServerConnection& connection) {
    auto x = connection.access();
    return stackedWindows(x);
}

} // namespace

std::optional<std::vector<platform::WindowInfo>> LinuxWindowServer::onScreenWindowList() {
    std::vector<StackedWindow> windows = stackedOn(connection_);
    addOwnerNames(windows, applications_);
    std::vector<platform::WindowInfo> list;
    list.reserve(windows.size());
    for (const auto& window : windows)
        list.push_back(windowInfo(window.facts));
    return list;
}

std::vector<platform::ShareableWindow> LinuxWindowServer::shareableWindows() {
    std::vector<platform::ShareableWindow> shareable;
    for (const auto& window : stackedOn(connection_)) {
        const auto info = windowInfo(window.facts);
        if (info.number)
            shareable.push_back({*info.number, info.bounds.value_or(Rect{})});
    }
    return shareable;
}

// The frame holds the client and its decorations: its image is the window at
// the bounds the list gives. A client that is not viewable (minimised,
// withdrawn) has none, whatever its window manager does with the frame.
platform::ImageRef LinuxWindowServer::windowImage(std::uint32_t windowId) {
    auto x = connection_.access();
    XWindowAttributes client;
    if (windowId == 0 || !XGetWindowAttributes(x.display(), windowId, &client) ||
        client.map_state != IsViewable)
        return nullptr;
    auto topLevel = topLevelWindow(x.display(), windowId);
    return topLevel ? x.images().read(*topLevel) : nullptr;
}

std::optional<bool> LinuxWindowServer::isInFrontAndFocused(std::uint32_t windowId) {
    auto x = connection_.access();
    return linux_desktop::isInFrontAndFocused(x, windowId);
}

void LinuxWindowServer::holdWindowReadings(bool held) {
    connection_.holdStack(held);
}

// No grant exists on X: capture works when the frames are redirected.
bool LinuxWindowServer::preflightScreenCaptureAccess() {
    return connection_.access().composite();
}

bool LinuxWindowServer::requestScreenCaptureAccess() {
    return preflightScreenCaptureAccess();
}

platform::DisplayId LinuxWindowServer::mainDisplay() {
    auto x = connection_.access();
    const auto monitors = readMonitors(x);
    const auto primary = primaryMonitor(monitors);
    return primary ? static_cast<platform::DisplayId>(*primary + 1) : 0;
}

Rect LinuxWindowServer::displayBounds(platform::DisplayId display) {
    auto x = connection_.access();
    const auto monitors = readMonitors(x);
    if (display < 1 || display > monitors.size())
        return {};
    return monitors[display - 1].bounds;
}

} // namespace orvik::linux_desktop
