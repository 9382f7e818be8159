#pragma once

#include "linux/accessible_applications.hpp"
#include "platform/screen_capture.hpp"
#include "platform/window_server.hpp"

namespace orvik::linux_desktop {

class WindowServerConnection;

// The window server on X: the window list from the stacking order and the
// window manager's properties, window images from the Composite-redirected
// frames, displays from XRandR monitors (display ids are the monitors' places
// in XRandR's list, from 1).
class LinuxWindowServer final : public platform::WindowServer {
  public:
    explicit LinuxWindowServer(WindowServerConnection& connection,
                               AccessibleApplications applications = {});

    std::optional<std::vector<platform::WindowInfo>> onScreenWindowList() override;
    // The on-screen windows that have a number, with their bounds, as
    // onScreenWindowList gives them but without naming their owners: a
    // capture needs no names, and naming lists the accessibility registry.
    std::vector<platform::ShareableWindow> shareableWindows();
    platform::ImageRef windowImage(std::uint32_t windowId) override;
    std::optional<bool> isInFrontAndFocused(std::uint32_t windowId) override;
    // Holds the window stack of the X services (WindowServerConnection::holdStack).
    void holdWindowReadings(bool held) override;
    bool preflightScreenCaptureAccess() override;
    bool requestScreenCaptureAccess() override;
    platform::DisplayId mainDisplay() override;
    Rect displayBounds(platform::DisplayId display) override;

  private:
    WindowServerConnection& connection_;
    AccessibleApplications applications_;
};

} // namespace orvik::linux_desktop
