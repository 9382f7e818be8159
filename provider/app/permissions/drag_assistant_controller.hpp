#pragma once

#include "app/dispatch/repeating_timer.hpp"
#include "common/geometry.hpp"
#include "core/permissions/permission_kind.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik::app {

// The floating panel that sits inside the lower-right corner of the System
// Settings window, follows it, hides while it is covered, asks for permission
// refreshes while it shows, and offers the bundle for dragging into the
// permission list. Once it has seen the Settings window, that window's
// disappearance ends the application. Main thread only.
class PermissionDragAssistantController
    : public std::enable_shared_from_this<PermissionDragAssistantController> {
  public:
    static constexpr std::chrono::milliseconds followInterval{350};
    static constexpr std::chrono::milliseconds firstShowDelays[] = {
        std::chrono::milliseconds{120},  std::chrono::milliseconds{250},
        std::chrono::milliseconds{400},  std::chrono::milliseconds{650},
        std::chrono::milliseconds{950},  std::chrono::milliseconds{1350},
        std::chrono::milliseconds{1800}, std::chrono::milliseconds{2500}};

    // `fallbackVisibleFrame` is in screen-list coordinates.
    static std::shared_ptr<PermissionDragAssistantController>
    create(platform::Platform platform, core::PermissionKind permission,
           std::optional<Rect> fallbackVisibleFrame, std::function<void()> onRefreshPermissions,
           std::function<void()> onClose);
    ~PermissionDragAssistantController();

    // (Re)starts the follow tick.
    void startFollowingSettingsWindow();
    // Schedules the first-show attempts, replacing any pending ones.
    void schedulePositionAndShow();
    // Dismisses the assistant for good; does not tell `onClose`.
    void close();

    bool isDismissed() const { return isDismissed_; }
    core::PermissionKind permission() const { return permission_; }

  private:
    PermissionDragAssistantController(platform::Platform platform, core::PermissionKind permission,
                                      std::optional<Rect> fallbackVisibleFrame,
                                      std::function<void()> onRefreshPermissions,
                                      std::function<void()> onClose);
    void buildPanel();
    void showAttempt(std::size_t index);
    void followTick();
    // Places the panel inside the Settings window's lower-right corner.
    void placeNearSettingsWindow(const Rect& settingsFrame);
    void placeInFallbackFrame();
    bool settingsIsFrontmost();

    platform::Platform platform_;
    core::PermissionKind permission_;
    std::optional<Rect> fallbackVisibleFrame_;
    std::function<void()> onRefreshPermissions_;
    std::function<void()> onClose_;
    std::shared_ptr<platform::Window> panel_;
    bool hasSeenSettingsWindow_ = false;
    std::unique_ptr<RepeatingTimer> followTimer_;
    bool isDismissed_ = false;
    std::vector<std::shared_ptr<platform::WorkItem>> scheduledShowWorkItems_;
};

} // namespace orvik::app
