#pragma once

#include "app/permissions/permission_window_controller.hpp"
#include "core/dispatch/task_queue.hpp"
#include "core/permissions/permission_kind.hpp"
#include "platform/platform.hpp"

#include <memory>
#include <optional>

namespace orvik::app {

// The application delegate of the permission-window modes. Without an
// initial permission it shows the window; with one it opens that
// permission's settings pane and the drag assistant at once, never shows the
// window, and ends when the permission is granted or the assistant is closed.
class PermissionRuntime final : public platform::ApplicationDelegate,
                                public std::enable_shared_from_this<PermissionRuntime> {
  public:
    PermissionRuntime(platform::Platform platform,
                      std::optional<core::PermissionKind> initialPermission,
                      std::shared_ptr<core::TaskQueue> refreshQueue);

    void didFinishLaunching() override;
    void didBecomeActive() override;
    bool shouldTerminateAfterLastWindowClosed() override;

    const std::shared_ptr<PermissionWindowController>& windowController() const {
        return windowController_;
    }

  private:
    platform::Platform platform_;
    std::optional<core::PermissionKind> initialPermission_;
    std::shared_ptr<core::TaskQueue> refreshQueue_;
    std::shared_ptr<PermissionWindowController> windowController_;
};

// The serial queue on which the permission window's status probes run.
std::shared_ptr<core::TaskQueue> makePermissionRefreshQueue();

// Runs the permission-window mode until the application terminates; answers
// the exit status. `refreshQueue` runs the status probes.
int runPermissionCheck(std::optional<core::PermissionKind> initialPermission,
                       platform::Platform platform, std::shared_ptr<core::TaskQueue> refreshQueue);

} // namespace orvik::app
