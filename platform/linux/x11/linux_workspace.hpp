#pragma once

#include "linux/accessible_applications.hpp"
#include "linux/desktop_generation.hpp"
#include "platform/workspace.hpp"

#include <functional>
#include <optional>
#include <string>

namespace orvik::linux_desktop {

class WindowServerConnection;

// The application id a process holds outside X and its environment (on the
// session bus); absent when it holds none.
using ApplicationIdLookup = std::function<std::optional<std::string>(pid_t)>;

// The workspace on X and /proc: the running applications are those of the
// accessibility registry (through the source it is handed) followed by the
// owners of the remaining X client windows in stacking order, front first.
// Activation goes through the window manager and advances the desktop generation.
// A process with neither a window nor an accessibility root is still found by
// pid when it has an identifier: the desktop file it was launched from, else
// the application id it holds on the session bus (through the lookup it is handed).
class LinuxWorkspace final : public platform::Workspace {
  public:
    LinuxWorkspace(WindowServerConnection& connection, DesktopGeneration& generation,
                   AccessibleApplications applications = {},
                   ApplicationIdLookup applicationIdOf = {});

    std::vector<platform::RunningApplication> runningApplications() override;
    std::optional<platform::RunningApplication> runningApplication(pid_t pid) override;
    std::vector<std::optional<platform::RunningApplication>>
    runningApplicationsOf(const std::vector<pid_t>& pids) override;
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
    ApplicationIdLookup applicationIdOf_;
};

} // namespace orvik::linux_desktop
