#pragma once

#include "app/provider_services.hpp"
#include "linux/linux_desktop.hpp"

#include <memory>
#include <string>
#include <vector>

namespace orvik::wiring {

// The Linux desktop that DISPLAY and DBUS_SESSION_BUS_ADDRESS name, or why it
// cannot be served.
struct LinuxDesktopChoice {
    std::unique_ptr<linux_desktop::LinuxDesktop> desktop = {};
    // Empty when the desktop opened; else what is missing, as one sentence.
    std::string missing = {};
    // Where the desktop is, for the note on standard error.
    std::string display = {};
};

// Checks that the display has XTEST and that an accessibility bus answers,
// opens the display for GTK (for the mode the arguments select), then builds
// the backend, whose services start threads. Xlib's locking is switched on
// first: the backend uses X from several threads.
LinuxDesktopChoice openLinuxDesktop(const std::vector<std::string>& arguments);

// Runs the provider on the Linux desktop with GTK's main loop and user
// interface, on the display openLinuxDesktop opened; once the loop has
// returned, hands the clipboard to the desktop's clipboard manager.
int runOnLinuxDesktop(linux_desktop::LinuxDesktop& desktop,
                      const std::vector<std::string>& arguments,
                      app::ProviderServices services = {});

} // namespace orvik::wiring
