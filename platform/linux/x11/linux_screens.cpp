#include "linux/x11/linux_screens.hpp"

#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/monitors.hpp"
#include "linux/x11/window_facts.hpp"

#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <cstdlib>
#include <mutex>

namespace orvik::linux_desktop {

namespace {

constexpr double referenceDpi = 96;

// The work area of the current desktop (_NET_WORKAREA holds one per desktop).
std::optional<Rect> workArea(WindowServerConnection::Access& x) {
    auto areas = itemsProperty(x.display(), x.root(), x.atom(x_atom::workArea));
    if (!areas)
        return std::nullopt;
    auto current = itemsProperty(x.display(), x.root(), x.atom(x_atom::currentDesktop));
    const std::size_t desktop = current && !current->empty() ? current->front() : 0;
    if (areas->size() < (desktop + 1) * 4)
        return std::nullopt;
    const auto* area = areas->data() + desktop * 4;
    // Items are unsigned on the wire; coordinates are signed.
    return Rect{double(static_cast<std::int32_t>(area[0])),
                double(static_cast<std::int32_t>(area[1])), double(area[2]), double(area[3])};
}

struct ScreenState {
    std::vector<Monitor> monitors;
    std::optional<Rect> workArea;
    double scaleFactor = 1;
    // Read only when asked for: the main screen is the one holding it.
    std::optional<Rect> activeFrame;
};

ScreenState readScreens(WindowServerConnection& connection, bool withActiveFrame) {
    auto x = connection.access();
    ScreenState state;
    state.monitors = readMonitors(x);
    state.workArea = workArea(x);
    state.scaleFactor = scaleFactorFromResources(
        textProperty(x.display(), x.root(), XA_RESOURCE_MANAGER).value_or(""));
    if (!withActiveFrame)
        return state;
    if (auto active = activeWindow(x))
        if (auto facts = windowFacts(x, *active))
            state.activeFrame = facts->frame();
    return state;
}

} // namespace

double scaleFactorFromResources(const std::string& resources) {
    static std::once_flag initialised;
    std::call_once(initialised, XrmInitialize);
    XrmDatabase database = XrmGetStringDatabase(resources.c_str());
    if (!database)
        return 1;
    char* type = nullptr;
    XrmValue value{};
    double factor = 1;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        const double dpi = std::strtod(value.addr, &end);
        if (end != value.addr && dpi > 0)
            factor = dpi / referenceDpi;
    }
    XrmDestroyDatabase(database);
    return factor;
}

LinuxScreens::LinuxScreens(WindowServerConnection& connection) : connection_(connection) {}

std::vector<platform::Screen> LinuxScreens::screens() {
    const auto state = readScreens(connection_, false);
    return screensFromMonitors(state.monitors, state.workArea, state.scaleFactor);
}

std::optional<platform::Screen> LinuxScreens::mainScreen() {
    const auto state = readScreens(connection_, true);
    const auto screens = screensFromMonitors(state.monitors, state.workArea, state.scaleFactor);
    if (screens.empty())
        return std::nullopt;
    if (state.activeFrame) {
        const Rect frame = *state.activeFrame;
        const Point centre{frame.x + frame.width / 2, frame.y + frame.height / 2};
        if (auto index = monitorHolding(state.monitors, centre)) {
            for (const auto& screen : screens)
                if (screen.screenNumber == *index)
                    return screen;
        }
    }
    return screens.front();
}

} // namespace orvik::linux_desktop
