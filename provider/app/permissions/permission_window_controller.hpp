#pragma once

#include "app/permissions/drag_assistant_controller.hpp"
#include "app/permissions/permission_view.hpp"
#include "core/dispatch/task_queue.hpp"
#include "core/permissions/permission_kind.hpp"
#include "core/permissions/permission_status_refresh_coordinator.hpp"
#include "platform/platform.hpp"

#include <memory>
#include <optional>

namespace orvik::app {

// Owns the permission window, its view and the drag assistant, and applies
// every permission status that the refresh brings. Main thread only.
class PermissionWindowController : public std::enable_shared_from_this<PermissionWindowController> {
  public:
    // `refreshQueue` is where the status probe runs; the status comes back on the main thread.
    static std::shared_ptr<PermissionWindowController>
    create(platform::Platform platform, std::shared_ptr<platform::Window> window,
           std::optional<core::PermissionKind> initialPermission,
           bool terminateWhenDragAssistantCloses, std::shared_ptr<core::TaskQueue> refreshQueue);

    void showDragAssistant(core::PermissionKind kind);
    void refresh();
    void applyStatus(const core::PermissionStatusSnapshot& status);
    // Closes the assistant (without its close callback) and the window.
    void closeAll();

    platform::Window& window() { return *window_; }

  private:
    PermissionWindowController(platform::Platform platform,
                               std::shared_ptr<platform::Window> window,
                               std::optional<core::PermissionKind> initialPermission,
                               bool terminateWhenDragAssistantCloses);
    // Closes the open assistant, if any, and forgets it; its close callback is not run.
    void dropDragAssistant();

    platform::Platform platform_;
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<PermissionView> view_;
    std::shared_ptr<PermissionDragAssistantController> dragAssistant_;
    std::optional<core::PermissionKind> dragAssistantPermission_;
    std::optional<core::PermissionKind> initialPermission_;
    bool terminateWhenDragAssistantCloses_;
    std::shared_ptr<core::PermissionStatusRefreshCoordinator> permissionStatusRefresh_;
};

} // namespace orvik::app
