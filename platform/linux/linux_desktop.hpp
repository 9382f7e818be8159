#pragma once

#include "platform/platform.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::linux_desktop {

// Every service of the platform layer on one Linux X11 desktop, built once and
// wired together: the accessibility service on its own thread and bus
// connections, the X window services on the window server's connection, input
// and the clipboard on connections of their own, one desktop generation that
// they all advance, and the real-time clock. The main loop and the user
// interface are the caller's (they depend on the program's mode).
class LinuxDesktop {
  public:
    // Opens the desktop at `display` whose accessibility bus the session bus
    // at `sessionBusAddress` names. Null when the display cannot be opened;
    // check the desktop with probeDesktop first to learn what is missing.
    static std::unique_ptr<LinuxDesktop> open(const std::string& display,
                                              const std::string& sessionBusAddress);
    ~LinuxDesktop();
    LinuxDesktop(const LinuxDesktop&) = delete;
    LinuxDesktop& operator=(const LinuxDesktop&) = delete;

    platform::Platform platform(platform::Application& application,
                                platform::UserInterface& userInterface);

    // Hands the clipboard we own to the desktop's clipboard manager, where
    // one runs, waiting a bounded time for it to save the text: an X selection
    // dies with its owner, and the process ends without destructors. Called
    // once the main loop has returned.
    void handOverClipboard();

    // How many D-Bus method calls the accessibility service has sent so far.
    std::uint64_t accessibilityCalls();

  private:
    struct Services;
    explicit LinuxDesktop(std::unique_ptr<Services> services);

    std::unique_ptr<Services> services_;
};

} // namespace orvik::linux_desktop
