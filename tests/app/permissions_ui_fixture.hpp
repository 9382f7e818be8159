/*
 * Sets up the simulated desktop on which the permission-window tests run, with Finder in front and
 * System Settings running. A test first picks the grants, then launches the mode, then drives the
 * loop by hand and reads the window or the assistant panel back as records. Launching and running
 * the posted work are separate steps, so a test can look at the state in between.
 */
#pragma once

#include "app/dispatch/main_queue.hpp"
#include "app/permissions/permission_runtime.hpp"
#include "core/permissions/drag_assistant_content.hpp"
#include "core/permissions/permission_window_content.hpp"
#include "platform/window_server.hpp"
#include "sim/desktop.hpp"
#include "sim/virtual_run_loop.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace orvik::app::testing {

using namespace std::chrono_literals;

inline const std::string windowTitle = core::permissionWindowTitle;
inline const std::string panelTitle = core::dragAssistantTitle;
inline constexpr pid_t settingsPid = 300;
inline constexpr pid_t finderPid = 301;

// A window-list entry with an owner name, bounds in window-list coordinates.
inline platform::WindowInfo ownedWindow(const std::string& owner, Rect bounds, double alpha = 1) {
    return {.layer = 0, .bounds = bounds, .alpha = alpha, .ownerName = owner};
}

// The owner name equals the localizedName the fixture gives the application with settingsPid.
inline platform::WindowInfo settingsWindow(Rect bounds) {
    return ownedWindow("System Settings", bounds);
}

// The permission-window mode on the simulated desktop with virtual time: one
// 1440 × 900 screen (menu bar 25 points), status probes on the main loop.
class PermissionModeTest : public ::testing::Test {
  protected:
    PermissionModeTest() {
        // The second rectangle is the visible part: it keeps the origin and loses 25 points of
        // height, so y grows upwards here and the menu bar lies above 875.
        desktop.setScreens({{{0, 0, 1440, 900}, {0, 0, 1440, 875}, 2, 1}}, 0);
        desktop.setMainDisplayBounds({0, 0, 1440, 900});
        platform::RunningApplication settings;
        settings.pid = settingsPid;
        settings.localizedName = "System Settings";
        settings.bundleIdentifier = "com.apple.systempreferences";
        desktop.addApplication(settings);
        platform::RunningApplication finder;
        finder.pid = finderPid;
        finder.localizedName = "Finder";
        finder.bundleIdentifier = "com.apple.finder";
        desktop.addApplication(finder);
        desktop.setFrontmost(finderPid);
    }

    void grant(bool accessibility, bool screenshots) {
        // Zero refusals pass at the first check; nullopt never passes. This changes only what
        // later checks answer, so a shown window keeps its content until the mode checks again.
        // Tests that skip this call run with both permissions granted.
        desktop.setAccessibilityGrant(
            sim::Grant{accessibility ? std::optional<long>(0) : std::nullopt});
        desktop.setScreenCaptureGrant(
            sim::Grant{screenshots ? std::optional<long>(0) : std::nullopt});
    }

    // Launches the mode; what launching posts has not run yet.
    void launch(std::optional<core::PermissionKind> initial) {
        runtime = std::make_shared<PermissionRuntime>(
            platform, initial, std::make_shared<MainQueue>(platform.application));
        // The delegate has to be in place before the loop launches, since the runtime learns of
        // the launch through it.
        platform.application.setDelegate(runtime);
        loop.launch();
    }

    // Needs a launched mode, because the lookup's result is dereferenced unchecked. Closed windows
    // are still found, with their closed flag set.
    sim::SimWindowRecord window() const { return *desktop.uiWindow(windowTitle); }
    std::optional<sim::SimWindowRecord> panel() const { return desktop.uiWindow(panelTitle); }
    // The window's current content (kept alive by the returned pointer).
    std::shared_ptr<const ui::Content> content() const { return window().content; }

    // Declared first because platform and loop are initialised from it; it is also destroyed last,
    // after the runtime that works on it.
    sim::SimDesktop desktop;
    platform::Platform platform = desktop.platform(sim::MainLoopTime::virtualTime);
    sim::VirtualRunLoop& loop = desktop.virtualRunLoop();
    std::shared_ptr<PermissionRuntime> runtime;
};

} // namespace orvik::app::testing
