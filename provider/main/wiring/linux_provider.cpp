#include "wiring/linux_provider.hpp"

#include "linux/desktop_probe.hpp"
#include "wiring/gtk_provider.hpp"

#include <X11/Xlib.h>
#include <cstdlib>
#include <optional>

namespace orvik::wiring {

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

LinuxDesktopChoice openLinuxDesktop(const std::vector<std::string>& arguments) {
    XInitThreads();
    const auto display = variable("DISPLAY");
    const auto sessionBus = variable("DBUS_SESSION_BUS_ADDRESS");
    const auto probe = linux_desktop::probeDesktop(display, sessionBus);
    if (!probe.ready())
        return {.missing = probe.missingText()};
    if (!openGtkDisplay(arguments))
        return {.missing = "GTK cannot open the display " + *display};
    auto desktop = linux_desktop::LinuxDesktop::open(*display, *sessionBus);
    if (!desktop)
        return {.missing = "the display " + *display + " cannot be opened"};
    return {.desktop = std::move(desktop), .display = *display};
}

int runOnLinuxDesktop(linux_desktop::LinuxDesktop& desktop,
                      const std::vector<std::string>& arguments, app::ProviderServices services) {
    const int status = runProviderOnGtk(
        arguments,
        [&desktop](platform::Application& application, platform::UserInterface& userInterface) {
            return desktop.platform(application, userInterface);
        },
        std::move(services));
    // The process ends next, without destructors: the clipboard the provider
    // owns (what pasteText put back) would end with it.
    desktop.handOverClipboard();
    return status;
}

} // namespace orvik::wiring
