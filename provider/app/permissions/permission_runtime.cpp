#include "app/permissions/permission_runtime.hpp"

#include "app/dispatch/serial_queue.hpp"
#include "app/permissions/open_permission_settings.hpp"
#include "core/permissions/permission_palette.hpp"
#include "core/permissions/permission_window_content.hpp"

namespace orvik::app {

namespace {

platform::WindowOptions permissionWindowOptions() {
    platform::WindowOptions options;
    options.kind = platform::WindowKind::titled;
    options.title = core::permissionWindowTitle;
    options.contentSize = {300, 315};
    options.titleHidden = true;
    options.titleBarTransparent = true;
    options.fullSizeContentView = true;
    options.background = core::PermissionPalette::background;
    return options;
}

} // namespace

std::shared_ptr<core::TaskQueue> makePermissionRefreshQueue() {
    return std::make_shared<SerialQueue>("app.orviktenzel.desktop.computer-use-permission-refresh");
}

PermissionRuntime::PermissionRuntime(platform::Platform platform,
                                     std::optional<core::PermissionKind> initialPermission,
                                     std::shared_ptr<core::TaskQueue> refreshQueue)
    : platform_(platform), initialPermission_(initialPermission),
      refreshQueue_(std::move(refreshQueue)) {}

void PermissionRuntime::didFinishLaunching() {
    auto window = platform_.userInterface.createWindow(permissionWindowOptions());
    window->center();
    windowController_ = PermissionWindowController::create(
        platform_, window, initialPermission_, initialPermission_.has_value(), refreshQueue_);

    std::weak_ptr<PermissionRuntime> weak = shared_from_this();
    auto platform = platform_;
    platform_.userInterface.setLastWindowClosedHandler([weak, platform]() mutable {
        auto self = weak.lock();
        if (self && self->shouldTerminateAfterLastWindowClosed())
            platform.application.terminate();
    });

    if (!initialPermission_) {
        window->makeKeyAndOrderFront();
        platform_.application.activateIgnoringOtherApps();
    } else {
        openPermissionSettings(platform_, *initialPermission_);
        windowController_->showDragAssistant(*initialPermission_);
    }
    windowController_->refresh();
}

void PermissionRuntime::didBecomeActive() {
    if (windowController_)
        windowController_->refresh();
}

bool PermissionRuntime::shouldTerminateAfterLastWindowClosed() {
    return !initialPermission_.has_value();
}

int runPermissionCheck(std::optional<core::PermissionKind> initialPermission,
                       platform::Platform platform, std::shared_ptr<core::TaskQueue> refreshQueue) {
    auto runtime =
        std::make_shared<PermissionRuntime>(platform, initialPermission, std::move(refreshQueue));
    platform.application.setDelegate(runtime);
    platform.application.setActivationPolicy(platform::ActivationPolicy::regular);
    return platform.application.run();
}

} // namespace orvik::app
