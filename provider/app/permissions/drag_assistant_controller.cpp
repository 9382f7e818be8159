#include "app/permissions/drag_assistant_controller.hpp"

#include "app/permissions/settings_window_state.hpp"
#include "core/permissions/drag_assistant_content.hpp"
#include "core/permissions/drag_assistant_geometry.hpp"
#include "core/permissions/system_settings_links.hpp"

#include <iterator>

namespace orvik::app {

namespace da = core::drag_assistant;

namespace {

platform::WindowOptions panelOptions() {
    platform::WindowOptions options;
    options.kind = platform::WindowKind::floatingPanel;
    options.title = core::dragAssistantTitle;
    options.contentSize = {390, 92};
    options.background = ui::clear;
    options.opaque = false;
    options.hasShadow = true;
    options.movable = false;
    options.hidesOnDeactivate = false;
    options.becomesKeyOnlyIfNeeded = true;
    return options;
}

Size sizeOf(const Rect& frame) {
    return {frame.width, frame.height};
}

} // namespace

std::shared_ptr<PermissionDragAssistantController> PermissionDragAssistantController::create(
    platform::Platform platform, core::PermissionKind permission,
    std::optional<Rect> fallbackVisibleFrame, std::function<void()> onRefreshPermissions,
    std::function<void()> onClose) {
    std::shared_ptr<PermissionDragAssistantController> controller(
        new PermissionDragAssistantController(platform, permission, fallbackVisibleFrame,
                                              std::move(onRefreshPermissions), std::move(onClose)));
    controller->buildPanel();
    return controller;
}

PermissionDragAssistantController::PermissionDragAssistantController(
    platform::Platform platform, core::PermissionKind permission,
    std::optional<Rect> fallbackVisibleFrame, std::function<void()> onRefreshPermissions,
    std::function<void()> onClose)
    : platform_(platform), permission_(permission), fallbackVisibleFrame_(fallbackVisibleFrame),
      onRefreshPermissions_(std::move(onRefreshPermissions)), onClose_(std::move(onClose)) {}

PermissionDragAssistantController::~PermissionDragAssistantController() {
    for (auto& item : scheduledShowWorkItems_)
        item->cancel();
}

void PermissionDragAssistantController::buildPanel() {
    panel_ = platform_.userInterface.createWindow(panelOptions());
    std::weak_ptr<PermissionDragAssistantController> weak = shared_from_this();
    panel_->setContent(
        core::dragAssistantContent(permission_, platform_.workspace.mainBundlePath(), [weak] {
            if (auto self = weak.lock()) {
                self->close();
                if (self->onClose_)
                    self->onClose_();
            }
        }));
}

void PermissionDragAssistantController::schedulePositionAndShow() {
    for (auto& item : scheduledShowWorkItems_)
        item->cancel();
    scheduledShowWorkItems_.clear();
    std::weak_ptr<PermissionDragAssistantController> weak = shared_from_this();
    for (std::size_t i = 0; i < std::size(firstShowDelays); ++i) {
        auto item = std::make_shared<platform::WorkItem>([weak, i] {
            if (auto self = weak.lock())
                self->showAttempt(i);
        });
        scheduledShowWorkItems_.push_back(item);
        platform_.application.scheduleOnMain(item, firstShowDelays[i]);
    }
}

void PermissionDragAssistantController::showAttempt(std::size_t index) {
    if (isDismissed_ || panel_->isVisible())
        return;
    const auto state = systemSettingsWindowState(platform_);
    if (state.kind == SettingsWindowState::Kind::found && state.partlyUncovered) {
        placeNearSettingsWindow(state.frame);
    } else if (index + 1 == std::size(firstShowDelays) && settingsIsFrontmost()) {
        placeInFallbackFrame();
    } else {
        return;
    }
    if (!isDismissed_)
        panel_->orderFrontRegardless();
}

void PermissionDragAssistantController::startFollowingSettingsWindow() {
    if (followTimer_)
        followTimer_->invalidate();
    std::weak_ptr<PermissionDragAssistantController> weak = shared_from_this();
    followTimer_ = std::make_unique<RepeatingTimer>(platform_.application, followInterval, [weak] {
        if (auto self = weak.lock())
            self->followTick();
    });
}

void PermissionDragAssistantController::followTick() {
    if (isDismissed_)
        return;
    const auto state = systemSettingsWindowState(platform_);
    switch (state.kind) {
    case SettingsWindowState::Kind::listUnreadable:
        // One failed read says nothing about the Settings window: wait for the next tick.
        return;
    case SettingsWindowState::Kind::none:
        if (hasSeenSettingsWindow_)
            platform_.application.terminate();
        else if (panel_->isVisible())
            panel_->orderOut();
        return;
    case SettingsWindowState::Kind::found:
        break;
    }
    hasSeenSettingsWindow_ = true;
    if (!state.partlyUncovered) {
        if (panel_->isVisible())
            panel_->orderOut();
        return;
    }
    if (onRefreshPermissions_)
        onRefreshPermissions_();
    if (!isDismissed_)
        placeNearSettingsWindow(state.frame);
    if (!isDismissed_)
        panel_->orderFrontRegardless();
}

void PermissionDragAssistantController::close() {
    isDismissed_ = true;
    for (auto& item : scheduledShowWorkItems_)
        item->cancel();
    scheduledShowWorkItems_.clear();
    if (followTimer_)
        followTimer_->invalidate();
    followTimer_.reset();
    panel_->close();
}

void PermissionDragAssistantController::placeNearSettingsWindow(const Rect& settingsFrame) {
    const auto mainScreen = platform_.screens.mainScreen();
    const auto visible = da::visibleFrameContaining(
        settingsFrame, screenGeometry(platform_),
        mainScreen ? std::optional(mainScreen->visibleFrame) : std::nullopt);
    const auto origin =
        da::originNearSettingsWindow(settingsFrame, sizeOf(panel_->frame()), visible);
    panel_->setFrameOrigin({origin.x, origin.y});
}

void PermissionDragAssistantController::placeInFallbackFrame() {
    const auto mainScreen = platform_.screens.mainScreen();
    const auto frame = da::fallbackFrame(
        fallbackVisibleFrame_, mainScreen ? std::optional(mainScreen->visibleFrame) : std::nullopt);
    const auto origin = da::originInFallbackFrame(frame, sizeOf(panel_->frame()));
    panel_->setFrameOrigin({origin.x, origin.y});
}

bool PermissionDragAssistantController::settingsIsFrontmost() {
    const auto frontmost = platform_.workspace.frontmostApplication();
    return frontmost && frontmost->bundleIdentifier &&
           core::isSystemSettingsBundleIdentifier(*frontmost->bundleIdentifier);
}

} // namespace orvik::app
