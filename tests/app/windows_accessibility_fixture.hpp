#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "app_test_support.hpp"
#include "common/ax_names.hpp"
#include "sim/virtual_clock.hpp"

#include <string>
#include <vector>

namespace orvik::app::testing {

// A launcher that only records what it was asked to open.
class RecordingLauncher final : public BundleLauncher {
  public:
    void openBundle(const std::string& bundleId) override { opened.push_back(bundleId); }
    std::vector<std::string> opened;
};

// One application with accessibility windows on a simulated desktop.
class AccessibilityWindowsTest : public ::testing::Test {
  protected:
    static constexpr pid_t pid = 700;

    AccessibilityWindowsTest() { desktop.addApplication(record); }

    // A usable accessibility window with a frame, a number and a title;
    // every window is added to the application's "AXWindows" in order.
    void addWindow(const std::string& id, Rect frame,
                   std::optional<std::int64_t> number = std::nullopt,
                   std::optional<std::string> title = std::nullopt) {
        desktop.addElement(id, pid);
        desktop.setAttribute(id, ax_attribute::role, ax_role::window);
        desktop.setAttribute(id, ax_attribute::position, Point{frame.x, frame.y});
        desktop.setAttribute(id, ax_attribute::size, Size{frame.width, frame.height});
        desktop.setAttribute(id, ax_attribute::minimized, false, true);
        if (number)
            desktop.setAttribute(id, ax_attribute::windowNumber, *number);
        if (title)
            desktop.setAttribute(id, ax_attribute::title, *title);
        windows.push_back(id);
        desktop.setElementListAttribute(appId(), ax_attribute::windows, windows);
    }
    void minimize(const std::string& id) {
        desktop.setAttribute(id, ax_attribute::minimized, true, true);
    }

    static sim::ElementId appId() { return sim::applicationElementId(pid); }
    platform::Element appElement() {
        return desktop.platform().accessibility.applicationElement(pid);
    }
    AppDescriptor app() const { return describe(record); }
    std::chrono::milliseconds slept() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(desktop.clock().totalSlept());
    }

    platform::RunningApplication record = runningApp(pid, "Editor", "com.example.editor");
    sim::SimDesktop desktop;
    RecordingLauncher launcher;
    std::vector<std::string> windows;
};

} // namespace orvik::app::testing
