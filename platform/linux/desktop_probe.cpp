/*
 * Tries out what the backend needs by really opening it, and turns each failure into a line of
 * text. The display check and the bus check each return nothing on success, and probeDesktop
 * gathers what they return, display first.
 */
#include "linux/desktop_probe.hpp"

#include "linux/dbus/accessibility_bus.hpp"
#include "linux/x11/x_display.hpp"

#include <X11/extensions/XTest.h>

namespace orvik::linux_desktop {
namespace {

std::optional<std::string> displayProblem(const std::optional<std::string>& display) {
    if (!display || display->empty())
        return "no X display (DISPLAY is not set)";
    const DisplayPtr connection = openDisplay(*display);
    if (!connection)
        return "the X display " + *display + " cannot be opened";
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The call insists on its four output arguments; only its result matters here.
    if (!XTestQueryExtension(connection.get(), &eventBase, &errorBase, &major, &minor))
        return "the X display " + *display + " has no XTEST extension";
    return std::nullopt;
}

std::optional<std::string> accessibilityBusProblem(const std::optional<std::string>& sessionBus) {
    if (!sessionBus || sessionBus->empty())
        return "no accessibility bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    const AccessibilityBus bus(*sessionBus);
    if (!bus.connected())
        return "no accessibility bus (" + bus.connectionError() + ")";
    return std::nullopt;
}

} // namespace

std::string DesktopProbe::missingText() const {
    std::string text;
    // The separator goes before each piece but the first: "a" and "b" give "a; b", and no pieces
    // give an empty text.
    for (const auto& piece : missing)
        text += (text.empty() ? "" : "; ") + piece;
    return text;
}

DesktopProbe probeDesktop(const std::optional<std::string>& display,
                          const std::optional<std::string>& sessionBus) {
    DesktopProbe probe;
    // Both checks run even when the first fails, so one report can name both pieces.
    if (auto problem = displayProblem(display))
        probe.missing.push_back(std::move(*problem));
    if (auto problem = accessibilityBusProblem(sessionBus))
        probe.missing.push_back(std::move(*problem));
    return probe;
}

} // namespace orvik::linux_desktop
