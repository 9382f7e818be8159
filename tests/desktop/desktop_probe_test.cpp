/*
 * Runs the desktop probe against the test session's own display and session bus, and expects it to
 * find nothing missing; a failure prints what is.
 */
#include "desktop/desktop_session.hpp"
#include "linux/desktop_probe.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

TEST(DesktopProbeOnDesktop, ThePrivateDesktopHasEverythingTheBackendNeeds) {
    const desktop_test::DesktopSession session;
    const auto probe =
        probeDesktop(session.variable("DISPLAY"), session.variable("DBUS_SESSION_BUS_ADDRESS"));
    EXPECT_TRUE(probe.ready()) << probe.missingText();
}

} // namespace
} // namespace orvik::linux_desktop
