#pragma once

#include "linux/accessible_applications.hpp"
#include "linux/desktop_generation.hpp"
#include "platform/workspace.hpp"

namespace orvik::linux_desktop {

class WindowServerConnection;

// The workspace on X and /proc: the running applications are those of the
// accessibility registry (through the source it is handed) followed by the
// owners of the remaining X client windows in stacking order, front first.
// Activation goes through the window manager and advances the desktop generation.
class LinuxWorkspace final : public platform::Workspace {
  public:
    LinuxWorkspace(WindowServerConnection& connection, DesktopGeneration& generation,
                   AccessibleApplications applications = {});

    std::vector<platform::RunningApplication> runningApplications() override;
    std::optional<platform::RunningApplication> runningApplication(pid_t pid) override;
    std::optional<platform::RunningApplication> frontmostApplication() override;
    bool unhide(pid_t pid) override;
    bool activate(pid_t pid, unsigned options) override;
    bool openURL(const std::string& url) override;
    platform::ImageRef iconForFile(const std::string& path) override;
    std::string mainBundlePath() override;

  private:
    WindowServerConnection& connection_;
    DesktopGeneration& generation_;
    AccessibleApplications applications_;
};

} // namespace orvik::linux_desktop
