#pragma once

#include "platform/screens.hpp"

#include <string>

namespace orvik::linux_desktop {

class WindowServerConnection;

// The screens on X: XRandR monitors, the window manager's work area, the scale
// factor from the Xft.dpi resource (dpi / 96; 1 when unset), and as the main
// screen the monitor holding the active window's centre.
class LinuxScreens final : public platform::Screens {
  public:
    explicit LinuxScreens(WindowServerConnection& connection);

    std::vector<platform::Screen> screens() override;
    std::optional<platform::Screen> mainScreen() override;

  private:
    WindowServerConnection& connection_;
};

// The scale factor an X resource database text (RESOURCE_MANAGER) sets
// through Xft.dpi: dpi / 96, or 1 when it is unset or not a positive number.
double scaleFactorFromResources(const std::string& resources);

} // namespace orvik::linux_desktop
