#pragma once

// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "desktop/desktop_session.hpp"
#include "desktop/x_tools.hpp"
#include "linux/x11/linux_desktop_windows.hpp"
#include "linux/x11/window_server_connection.hpp"

#include <map>
#include <string>

namespace orvik::linux_desktop {

// The private desktop with the window server's connection open on it, and the
// client window of each application the session started, found with xprop.
class XWindowsOnDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = WindowServerConnection::open(session.variable("DISPLAY"));
        ASSERT_NE(connection, nullptr);
        for (const char* application : {"widget-factory", "mousepad", "zenity"}) {
            const pid_t pid = session.startedPid(application);
            pids[application] = pid;
            windows[application] = desktop_test::clientWindowOf(session, pid);
        }
    }

    // Makes `application`'s window the active one and waits until X says so.
    void activate(const std::string& application) {
        const std::uint32_t window = windows.at(application);
        DesktopGeneration generation;
        ASSERT_TRUE(LinuxDesktopWindows(*connection, generation).activate(window));
        ASSERT_TRUE(desktop_test::eventually([&] {
            return desktop_test::propertyNumbers(session, 0, "_NET_ACTIVE_WINDOW") ==
                   std::vector<std::uint32_t>{window};
        })) << application
            << " never became active";
    }

    desktop_test::DesktopSession session;
    std::unique_ptr<WindowServerConnection> connection;
    std::map<std::string, pid_t> pids;
    std::map<std::string, std::uint32_t> windows;
};

} // namespace orvik::linux_desktop
