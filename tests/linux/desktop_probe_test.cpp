#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "linux/desktop_probe.hpp"
#include "support/xvfb_server.hpp"

namespace orvik::linux_desktop {
namespace {

using ::testing::HasSubstr;

TEST(DesktopProbe, NamesEveryMissingPiece) {
    const auto nothing = probeDesktop(std::nullopt, std::nullopt);
    ASSERT_EQ(nothing.missing.size(), 2u);
    EXPECT_EQ(nothing.missingText(), "no X display (DISPLAY is not set); no accessibility bus "
                                     "(DBUS_SESSION_BUS_ADDRESS is not set)");

    const auto closed = probeDesktop(":0.bogus", "unix:path=/nonexistent/orvik-bus");
    ASSERT_EQ(closed.missing.size(), 2u);
    EXPECT_EQ(closed.missing[0], "the X display :0.bogus cannot be opened");
    EXPECT_THAT(closed.missing[1], HasSubstr("no accessibility bus (cannot reach the session bus"));
}

TEST(DesktopProbe, AnXServerWithoutAnAccessibilityBusIsNotEnough) {
    const testing::XvfbServer server;
    const auto probe = probeDesktop(server.display(), std::nullopt);
    EXPECT_FALSE(probe.ready());
    EXPECT_EQ(probe.missing, std::vector<std::string>{
                                 "no accessibility bus (DBUS_SESSION_BUS_ADDRESS is not set)"});
}

} // namespace
} // namespace orvik::linux_desktop
