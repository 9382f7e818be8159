#pragma once

#include "linux/desktop_generation.hpp"
#include "linux/x11/desktop_windows.hpp"

namespace orvik::linux_desktop {

class WindowServerConnection;

// The X windows as the accessibility service asks about them, on the window
// server's connection. Activating and minimising advance the desktop generation.
class LinuxDesktopWindows final : public DesktopWindows {
  public:
    LinuxDesktopWindows(WindowServerConnection& connection, DesktopGeneration& generation);

    std::optional<pid_t> ownerAt(Point point) override;
    std::optional<std::uint32_t> windowMatching(pid_t pid, const Rect& frame,
                                                const std::string& title) override;
    std::string title(std::uint32_t window) override;
    bool isHidden(std::uint32_t window) override;
    std::optional<pid_t> activeWindowOwner() override;
    std::optional<ClientGeometry> clientGeometry(std::uint32_t window) override;
    bool activate(std::uint32_t window) override;
    bool minimize(std::uint32_t window) override;

  private:
    WindowServerConnection& connection_;
    DesktopGeneration& generation_;
};

} // namespace orvik::linux_desktop
