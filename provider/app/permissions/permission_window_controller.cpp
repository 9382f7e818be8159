#include "app/permissions/permission_window_controller.hpp"

#include "app/dispatch/main_queue.hpp"
#include "app/permissions/permission_status_probe.hpp"
#include "app/permissions/settings_window_state.hpp"
#include "core/permissions/permission_status_response.hpp"

namespace orvik::app {

std::shared_ptr<PermissionWindowController> PermissionWindowController::create(
    platform::Platform platform, std::shared_ptr<platform::Window> window,
    std::optional<core::PermissionKind> initialPermission, bool terminateWhenDragAssistantCloses,
    std::shared_ptr<core::TaskQueue> refreshQueue) {
    std::shared_ptr<PermissionWindowController> controller(new PermissionWindowController(
        platform, std::move(window), initialPermission, terminateWhenDragAssistantCloses));
    std::weak_ptr<PermissionWindowController> weak = controller;
    controller->permissionStatusRefresh_ = core::PermissionStatusRefreshCoordinator::create(
        std::move(refreshQueue), std::make_shared<MainQueue>(platform.application),
        [platform]() mutable { return permissionStatusSnapshotSettled(platform); },
        [weak](const core::PermissionStatusSnapshot& status) {
            if (auto self = weak.lock())
                self->applyStatus(status);
        });
    controller->view_ = PermissionView::create(
        platform, controller->window_,
        [weak](core::PermissionKind kind) {
            if (auto self = weak.lock())
                self->showDragAssistant(kind);
        },
        [weak] {
            if (auto self = weak.lock())
                self->closeAll();
        });
    return controller;
}

PermissionWindowController::PermissionWindowController(
    platform::Platform platform, std::shared_ptr<platform::Window> window,
    std::optional<core::PermissionKind> initialPermission, bool terminateWhenDragAssistantCloses)
    : platform_(platform), window_(std::move(window)), initialPermission_(initialPermission),
      terminateWhenDragAssistantCloses_(terminateWhenDragAssistantCloses) {}

void PermissionWindowController::refresh() {
    permissionStatusRefresh_->refresh();
}

void PermissionWindowController::dropDragAssistant() {
    auto assistant = std::move(dragAssistant_);
    dragAssistant_.reset();
    dragAssistantPermission_.reset();
    if (assistant)
        assistant->close();
}

void PermissionWindowController::closeAll() {
    dropDragAssistant();
    window_->close();
}

void PermissionWindowController::showDragAssistant(core::PermissionKind kind) {
    dropDragAssistant();
    dragAssistantPermission_ = kind;
    const auto screen = window_->screen();
    std::optional<Rect> fallback;
    if (screen)
        fallback = screen->visibleFrame;
    std::weak_ptr<PermissionWindowController> weak = shared_from_this();
    auto platform = platform_;
    dragAssistant_ = PermissionDragAssistantController::create(
        platform_, kind, fallback,
        [weak] {
            if (auto self = weak.lock())
                self->refresh();
        },
        [weak, platform]() mutable {
            auto self = weak.lock();
            if (self && self->terminateWhenDragAssistantCloses_)
                platform.application.terminate();
        });
    if (!dragAssistant_->isDismissed()) {
        dragAssistant_->startFollowingSettingsWindow();
        dragAssistant_->schedulePositionAndShow();
    }
}

void PermissionWindowController::applyStatus(const core::PermissionStatusSnapshot& status) {
    core::PermissionWindowState state;
    state.initialPermission = initialPermission_;
    state.assistantPermission = dragAssistantPermission_;
    state.assistantOpen = dragAssistant_ != nullptr;
    state.terminateWhenAssistantCloses = terminateWhenDragAssistantCloses_;
    state.shownStatus = view_->permissionStatus();
    const auto response = core::respondToPermissionStatus(state, status);

    if (response.notifyAssistantClosed) {
        // As the assistant's own close button would: close it, then tell its owner.
        const bool terminate = terminateWhenDragAssistantCloses_;
        dropDragAssistant();
        if (terminate)
            platform_.application.terminate();
        return;
    }
    if (response.closeAssistant)
        dropDragAssistant();
    if (response.terminate) {
        platform_.application.terminate();
        return;
    }
    if (response.rebuildView) {
        view_->setPermissionStatus(status);
        view_->build();
    }
}

} // namespace orvik::app
