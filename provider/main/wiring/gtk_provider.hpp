#pragma once

#include "app/provider_services.hpp"
#include "platform/platform.hpp"

#include <functional>
#include <string>
#include <vector>

namespace orvik::wiring {

// The desktop's services wired with the given main loop and user interface.
using PlatformBuilder =
    std::function<platform::Platform(platform::Application&, platform::UserInterface&)>;

// Whether the arguments open the permission window.
bool opensPermissionWindow(const std::vector<std::string>& arguments);

// Opens the display in DISPLAY for GTK; false when none is reachable. Outside
// the permission window the process keeps off the accessibility bus (it has no
// window to offer there), which GTK learns from a variable of the environment:
// call this before the process starts any thread.
bool openGtkDisplay(const std::vector<std::string>& arguments);

// Runs the provider with GTK's main loop and user interface on the display
// opened above.
int runProviderOnGtk(const std::vector<std::string>& arguments, const PlatformBuilder& build,
                     app::ProviderServices services = {});

// Ends the process at once after flushing its output, as the application
// object's termination does: connection threads may still be running and
// must not see the desktop or any static object destroyed under them.
[[noreturn]] void endProcess(int status);

} // namespace orvik::wiring
